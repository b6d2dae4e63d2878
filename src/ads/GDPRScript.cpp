/*
 * Asks the consent service for its state at start and shows its form while the status is Required.
 * A successful update leads to loadForm, which repeats itself after each dismissal without an
 * error. AdsManager sees the answer by asking the service itself; it is told only when the update
 * fails and adverts are not allowed.
 */
#include "ads/GDPRScript.h"

#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "engine/Log.h"

namespace game {

using namespace engine;

void GDPRScript::start() {
    if (!consent) return;
    sdk::ConsentRequest request;
    request.tagForUnderAgeOfConsent = false;
    request.debugGeography = adsconfig::consentDebugGeography;
    request.testDeviceHashedIds = {adsconfig::consentTestDeviceId};
    consent->requestUpdate(request, [this](const std::string& error) {
        if (!error.empty()) {
            Debug::logError(error);
            // After an error the service may still allow requests; AdsManager then starts its
            // adverts by itself.
            if (!consent->canRequestAds() && AdsManager::Instance)
                AdsManager::Instance->goOnWithoutConsent();
            return;
        }
        if (consent->isFormAvailable()) loadForm();
    });
}

void GDPRScript::loadForm() {
    consent->loadForm([this](sdk::ConsentFormRef form, const std::string& error) {
        if (!error.empty() || !form) return Debug::logError(error);
        _consentForm = form;
        // Any other status ends the repetition: the form is kept but not shown.
        if (consent->status() != sdk::ConsentStatus::Required) return;
        form->show([this](const std::string& dismissError) {
            if (!dismissError.empty()) return Debug::logError(dismissError);
            loadForm();  // shown again for as long as consent stays required
        });
    });
}

}  // namespace game
