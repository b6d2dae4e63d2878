// The consent prompt at start, over a consent service that answers when the test says.
#include "ads/AdsConfig.h"
#include "ads/GDPRScript.h"
#include "support/EngineTest.h"

using sdk::ConsentStatus;

namespace {

// Each request only stores its callback, and the test calls that member later to play the
// service's answer. A new request replaces the callback of the one before it.
class FakeConsent : public sdk::ConsentService {
  public:
    ConsentStatus current = ConsentStatus::Required;
    bool formAvailable = true;
    sdk::ConsentRequest request;
    std::function<void(const std::string&)> updated;
    std::function<void(sdk::ConsentFormRef, const std::string&)> formLoaded;
    std::function<void(const std::string&)> dismissed;
    int loads = 0, shows = 0;

    class Form : public sdk::ConsentForm {
      public:
        explicit Form(FakeConsent& s) : service(s) {}
        void show(std::function<void(const std::string&)> done) override {
            ++service.shows;
            // The callback goes to the service, not the form, so a test can dismiss the form
            // without holding it.
            service.dismissed = std::move(done);
        }
        FakeConsent& service;
    };

    void requestUpdate(const sdk::ConsentRequest& r,
                       std::function<void(const std::string&)> done) override {
        request = r;
        updated = std::move(done);
    }
    bool isFormAvailable() const override { return formAvailable; }
    ConsentStatus status() const override { return current; }
    void loadForm(std::function<void(sdk::ConsentFormRef, const std::string&)> done) override {
        ++loads;
        formLoaded = std::move(done);
    }
    bool privacyOptionsRequired() const override { return false; }
    void showPrivacyOptionsForm(std::function<void(const std::string&)> done) override {
        ++shows;
        dismissed = std::move(done);
    }
    bool personalisedAdsAllowed() const override { return false; }
    // Needs an earlier loadForm(): calling an empty std::function throws. The form keeps a
    // reference to this fake, which must therefore outlive it.
    void giveForm() { formLoaded(std::make_shared<Form>(*this), ""); }
};

class ConsentPrompt : public testing_support::EngineTest {
  protected:
    FakeConsent service;
    game::GDPRScript* prompt = nullptr;

    void SetUp() override {
        // The service is handed over inside the scene's builder, so that it is in place when the
        // prompt makes its first request.
        loadScene("Start", [this] {
            prompt = &engine::GameObject::create("GDPRScript").addComponent<game::GDPRScript>();
            prompt->consent = &service;
        });
    }
};

TEST_F(ConsentPrompt, AsksWithTheDebugSettingsAndShowsTheFormUntilConsentIsObtained) {
    // Loading the scene must already have led to the request; the later calls through this
    // callback depend on it.
    ASSERT_TRUE(service.updated);
    EXPECT_FALSE(service.request.tagForUnderAgeOfConsent);
    EXPECT_EQ(service.request.debugGeography, 1);
    EXPECT_EQ(service.request.testDeviceHashedIds,
              std::vector<std::string>{game::adsconfig::consentTestDeviceId});
    service.updated("");
    EXPECT_EQ(service.loads, 1);
    service.giveForm();
    EXPECT_EQ(service.shows, 1);
    EXPECT_TRUE(prompt->_consentForm);

    service.dismissed("");  // dismissed without an answer: still required, so again
    EXPECT_EQ(service.loads, 2);
    service.giveForm();
    EXPECT_EQ(service.shows, 2);

    service.current = ConsentStatus::Obtained;
    service.dismissed("");
    // A form is loaded once more even after consent is obtained; the status then keeps it from
    // being shown, so loads reach 3 while shows stay at 2.
    EXPECT_EQ(service.loads, 3);
    service.giveForm();
    EXPECT_EQ(service.shows, 2);  // the loop has ended
}

TEST_F(ConsentPrompt, NoFormIsLoadedWhenNoneIsAvailableOrNoneIsRequired) {
    service.formAvailable = false;
    service.updated("");
    EXPECT_EQ(service.loads, 0);

    service.formAvailable = true;
    service.current = ConsentStatus::NotRequired;
    // Starts the prompt a second time on the same component, which gives the fake a new update
    // callback for the second half.
    prompt->start();
    service.updated("");
    // This works only if a form was asked for, so with NotRequired the form does arrive and the
    // check is that it is not shown.
    service.giveForm();
    EXPECT_EQ(service.shows, 0);
}

// One step at which the service fails: fail plays the service up to that step, and loads and shows
// are the totals expected afterwards.
struct ErrorCase {
    const char* name;
    std::function<void(FakeConsent&)> fail;
    int loads, shows;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// case.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentErrors : public ConsentPrompt, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ConsentErrors, AreLoggedAndEndThePrompt) {
    GetParam().fail(service);
    EXPECT_TRUE(loggedError("consent trouble"));
    // The counts show that the prompt stopped: after a failed dismissal loads stay at 1, where a
    // dismissal without an error leads to a second load.
    EXPECT_EQ(service.loads, GetParam().loads);
    EXPECT_EQ(service.shows, GetParam().shows);
}

// Each case gets one step further than the last: 0 loads, then 1 load, then 1 load and 1 show. The
// names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, ConsentErrors,
    ::testing::Values(ErrorCase{"Update", [](FakeConsent& s) { s.updated("consent trouble"); }, 0,
                                0},
                      ErrorCase{"FormLoad",
                                [](FakeConsent& s) {
                                    s.updated("");
                                    s.formLoaded(nullptr, "consent trouble");
                                },
                                1, 0},
                      ErrorCase{"Dismissal",
                                [](FakeConsent& s) {
                                    s.updated("");
                                    s.giveForm();
                                    s.dismissed("consent trouble");
                                },
                                1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
