#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiElements.h"
#include "sdk/AdNetworks.h"

namespace sdk {

// What a shown house advert looks like: built by the content code, driven from here.
struct AdScreen {
    engine::GameObject* root = nullptr;  // a canvas over everything, gone when closed
    engine::Button* close = nullptr;     // offered once the count-down is over; a video's always
    engine::Text* countdown = nullptr;   // "Close in 3", "Reward in 5"
    engine::Image* progress = nullptr;   // a video's progress, fill 0 to 1
};
struct ConsentScreen {
    engine::GameObject* root = nullptr;
    engine::Button* agree = nullptr;
    engine::Button* decline = nullptr;
};
struct HouseAdLooks {
    std::function<AdScreen(Format format)> fullScreen;
    // A banner view's canvas, built hidden; its height in dp is its strip.
    std::function<engine::GameObject*(bool top, float height)> banner;
    std::function<ConsentScreen()> consentForm;
};

// The offline ad networks and consent service: house adverts of the game's own art, with the
// habits of real ones. Loads answer after a delay of real time (never inside the call) and may
// not fill; full-screen adverts close only when the player closes them, after a count-down;
// rewarded videos pay only when they run to their end. The consent choice is kept in the
// store under keys of its own.
class HouseAds : public engine::Component,
                 public FirstNetwork,
                 public SecondNetwork,
                 public ConsentService {
  public:
    static HouseAds* Instance;

    // What the networks serve, for the whole run: set before the coordinator's first loads
    // (by the program or the driver) so that they govern start-up too.
    struct Settings {
        std::array<bool, static_cast<size_t>(Format::Count)> fill{};  // which loads fill
        double loadDelay = 0.5;                                       // real seconds a load takes
        // This device's hashed id: when a consent request names it as a test device, the
        // request's debug geography decides whether consent is required. Other devices are
        // outside the regulated area, as far as an offline service can tell.
        std::string deviceId;
        // Whether the service asks for a privacy-options entry (a phone's service decides by
        // where the device is; the window run is asked for one, as a device in the area).
        bool privacyOptionsRequired = false;
    };
    static Settings& settings();
    static void resetSettings() { settings() = {}; }
    static void fillAll(bool on) { settings().fill.fill(on); }

    HouseAdLooks looks;
    double closeAfter = 3;   // real seconds before an advert can be closed
    double videoLength = 5;  // real seconds of a rewarded video

    enum class State { None, Loading, Ready, Showing };
    State state(Format format) const { return states_[static_cast<size_t>(format)]; }
    static const char* stateName(State state);
    bool consentFormShowing() const { return consentScreen_.root != nullptr; }
    bool advertShowing() const { return showing_.has_value(); }

    // What the player does (the advert's and the form's buttons call these), and the driver
    // for them: close the advert on screen, finish or skip the running video, answer the
    // consent form. False when there is nothing to act on.
    bool closeAdvert();  // only once the close button is offered
    bool canClose() const;
    bool completeVideo();
    bool skipVideo();
    bool answerConsent(bool agree);
    void giveConsent() { answerConsent(true); }
    void declineConsent() { answerConsent(false); }

    void awake() override;
    void onDestroy() override;
    void earlyUpdate() override;
    void update() override;

    // FirstNetwork
    void raiseEventsOnMainThread(bool on) override { mainThread_ = on; }
    void initialize(std::function<void()> done) override;
    void loadAppOpen(const std::string& unitId, LoadCallback done) override;
    void loadInterstitial(const std::string& unitId, LoadCallback done) override;
    void loadRewarded(const std::string& unitId, LoadCallback done) override;
    BannerViewRef createBanner(const std::string& unitId, bool adaptive,
                               BannerView::Position position) override;
    void setNonPersonalisedAds(bool nonPersonalised) override {
        personalisedTold_[0] = !nonPersonalised;
    }
    // SecondNetwork
    void initialize(const std::string& gameId, bool testMode,
                    SecondNetworkListener* listener) override;
    void load(const std::string& placement, SecondNetworkListener* listener) override;
    void show(const std::string& placement, SecondNetworkListener* listener) override;
    void setConsentMetaData(bool consent) override { personalisedTold_[1] = consent; }
    // What each network (0 first, 1 second) was last told of personalised adverts.
    std::optional<bool> personalisedTold(int network) const {
        return personalisedTold_[network == 0 ? 0 : 1];
    }
    // ConsentService
    void requestUpdate(const ConsentRequest& request,
                       std::function<void(const std::string& error)> done) override;
    bool isFormAvailable() const override;
    ConsentStatus status() const override { return savedConsentStatus(); }
    static ConsentStatus savedConsentStatus();  // the choice kept in the store
    void loadForm(std::function<void(ConsentFormRef form, const std::string& error)> done) override;
    bool privacyOptionsRequired() const override { return settings().privacyOptionsRequired; }
    void showPrivacyOptionsForm(std::function<void(const std::string& error)> dismissed) override {
        showConsentForm(std::move(dismissed));
    }
    bool personalisedAdsAllowed() const override;

    // Keys of the consent service's own in the store.
    static constexpr const char* consentStatusKey = "sdk.consent.status";
    static constexpr const char* consentChoiceKey = "sdk.consent.personalised";

  private:
    // The adverts a network hands out may outlive it (the coordinator holds them): each
    // reaches its network through a link that goes dead when the network does.
    class Link {
      public:
        explicit Link(const std::shared_ptr<HouseAds*>& life) : life_(life) {}
        HouseAds* get() const {
            auto p = life_.lock();
            return p ? *p : nullptr;
        }

      private:
        std::weak_ptr<HouseAds*> life_;
    };
    class HouseFullScreenAd;
    class HouseBanner;
    class HouseConsentForm;
    friend class HouseFullScreenAd;
    friend class HouseBanner;
    friend class HouseConsentForm;

    // One advert on screen: its look, what kind it is, and how it ends.
    struct Showing {
        Format format = Format::Count;
        AdScreen screen;
        double shownAt = 0;
        bool video = false;
        bool videoDone = false;
        std::function<void()> onVideoDone;            // pays the reward
        std::function<void(bool completed)> onClose;  // completed: the video ran to its end
    };

    void later(std::function<void()> run, double delay);
    void loadFullScreen(Format format, LoadCallback done);
    static bool fills(Format format) { return settings().fill[static_cast<size_t>(format)]; }
    static double loadDelay() { return settings().loadDelay; }
    void setState(Format format, State state) { states_[static_cast<size_t>(format)] = state; }
    bool present(Format format, bool video, std::function<void()> onVideoDone,
                 std::function<void(bool completed)> onClose);
    void finishShowing(bool completed);
    void tickShowing();
    void showConsentForm(std::function<void(const std::string&)> dismissed);
    void setStrip(bool top, float height);

    struct Pending {
        double due;
        std::function<void()> run;
    };
    std::vector<Pending> pending_;
    std::array<State, static_cast<size_t>(Format::Count)> states_{};
    std::optional<Showing> showing_;
    ConsentScreen consentScreen_;
    std::function<void(const std::string&)> consentDismissed_;
    std::optional<bool> personalisedTold_[2];
    bool mainThread_ = true;
    bool backClosing_ = false;              // the back key that closed an advert is still down
    float topStrip_ = 0, bottomStrip_ = 0;  // dp the banners on screen take
    std::shared_ptr<HouseAds*> life_ = std::make_shared<HouseAds*>(this);
};

}  // namespace sdk
