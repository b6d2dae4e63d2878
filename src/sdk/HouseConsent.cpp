// The house consent service: the choice kept in the store under keys of its own, the form a
// dialog of the content's look.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "sdk/HouseAds.h"

namespace sdk {

using namespace engine;

class HouseAds::HouseConsentForm : public ConsentForm {
  public:
    explicit HouseConsentForm(Link owner) : owner_(std::move(owner)) {}
    void show(std::function<void(const std::string&)> dismissed) override {
        if (HouseAds* o = owner_.get()) o->showConsentForm(std::move(dismissed));
    }

  private:
    Link owner_;
};

ConsentStatus HouseAds::savedConsentStatus() {
    int saved = Prefs::getInt(consentStatusKey, 0);
    if (saved < 0 || saved > 3) {
        // Asked again rather than trusted: an unreadable answer is no answer.
        Debug::logErrorOncePerScene("The saved consent status " + std::to_string(saved) +
                                    " is not one of 0 to 3: consent counts as unknown");
        return ConsentStatus::Unknown;
    }
    return static_cast<ConsentStatus>(saved);
}

void HouseAds::requestUpdate(const ConsentRequest& request,
                             std::function<void(const std::string&)> done) {
    const std::string& device = settings().deviceId;
    const auto& tests = request.testDeviceHashedIds;
    bool testDevice =
        !device.empty() && std::find(tests.begin(), tests.end(), device) != tests.end();
    bool regulated = testDevice && request.debugGeography == 1;  // 1: the European Economic Area
    later(
        [regulated, done = std::move(done)] {
            // An answer stands; until then the rules of the place decide.
            if (savedConsentStatus() != ConsentStatus::Obtained)
                Prefs::setInt(consentStatusKey,
                              static_cast<int>(regulated ? ConsentStatus::Required
                                                         : ConsentStatus::NotRequired));
            done("");
        },
        loadDelay());
}

bool HouseAds::personalisedAdsAllowed() const {
    switch (savedConsentStatus()) {
        case ConsentStatus::NotRequired:
            return true;
        case ConsentStatus::Obtained:
            return Prefs::getInt(consentChoiceKey, 0) == 1;
        case ConsentStatus::Required:
        case ConsentStatus::Unknown:
            break;
    }
    return false;
}

bool HouseAds::isFormAvailable() const {
    ConsentStatus s = status();
    return s == ConsentStatus::Required || s == ConsentStatus::Obtained;
}

void HouseAds::loadForm(std::function<void(ConsentFormRef, const std::string&)> done) {
    later([this,
           done = std::move(done)] { done(std::make_shared<HouseConsentForm>(Link(life_)), ""); },
          loadDelay());
}

void HouseAds::showConsentForm(std::function<void(const std::string&)> dismissed) {
    if (consentScreen_.root) return dismissed("a consent form is already showing");
    consentDismissed_ = std::move(dismissed);
    if (looks.consentForm) consentScreen_ = looks.consentForm();
    if (!consentScreen_.root) {
        // Without a look there is nothing to answer: the form is dismissed unanswered.
        auto dismissedNow = std::move(consentDismissed_);
        return later([dismissedNow] { dismissedNow("the consent form cannot be shown"); }, 0);
    }
    GameObject::keepAcrossLoads(*consentScreen_.root);
    if (consentScreen_.agree) consentScreen_.agree->addListener([this] { giveConsent(); });
    if (consentScreen_.decline) consentScreen_.decline->addListener([this] { declineConsent(); });
}

bool HouseAds::answerConsent(bool agree) {
    if (!consentScreen_.root) return false;
    // Either answer is an answer: the status is obtained, the choice kept beside it.
    Prefs::setInt(consentStatusKey, static_cast<int>(ConsentStatus::Obtained));
    Prefs::setInt(consentChoiceKey, agree ? 1 : 0);
    if (!consentScreen_.root->isDestroyed()) GameObject::destroy(*consentScreen_.root);
    consentScreen_ = {};
    auto dismissed = std::move(consentDismissed_);
    consentDismissed_ = nullptr;
    if (dismissed) later([dismissed] { dismissed(""); }, 0);
    return true;
}

}  // namespace sdk
