#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the game needs of its two ad networks and of the consent service: small interfaces
// that the offline house adverts implement here and that a phone build can bind to real SDKs.
// Every callback and event comes later than the call that caused it, on the main thread.
namespace sdk {

// The seven kinds of advert the game asks for, by the network that serves them.
enum class Format {
    AppOpen,
    Banner,
    LargeBanner,
    Interstitial,
    Rewarded,
    BackupInterstitial,  // the second network's interstitial placement
    BackupRewarded,      // the second network's rewarded placement
    Count
};
const char* formatName(Format format);  // "appOpen", "banner", ... as the driver names them

// --- the first network ---

// A full-screen advert (app-open, interstitial, rewarded) once loaded.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual bool canShow() const = 0;
    virtual void show() = 0;
    // A rewarded advert: `onReward` runs only when the video has run to its end.
    virtual void show(std::function<void()> onReward) = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;

    std::function<void(int64_t value, const std::string& currency)> onPaid;
    std::function<void()> onImpression, onClicked, onOpened, onClosed;
    std::function<void(const std::string& error)> onFailedToOpen;
};
using FullScreenAdRef = std::shared_ptr<FullScreenAd>;
using LoadCallback = std::function<void(FullScreenAdRef ad, const std::string& error)>;

// Banner sizes in dp, as the ad networks serve them: the standard banner, and the adaptive one,
// which spans the screen's width and is a sixth or so of its height, 50 to 90 dp.
inline constexpr float standardBannerWidth = 320, standardBannerHeight = 50;
inline float adaptiveBannerHeight(float screenHeightDp) {
    float h = screenHeightDp * 0.15f;
    return h < 50 ? 50 : h > 90 ? 90 : h;
}

class BannerView {
  public:
    enum class Position { Top, Bottom };
    virtual ~BannerView() = default;
    virtual void load() = 0;  // loads hidden
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onLoadFailed;
};
using BannerViewRef = std::shared_ptr<BannerView>;

class FirstNetwork {
  public:
    virtual ~FirstNetwork() = default;
    virtual void raiseEventsOnMainThread(bool on) = 0;
    virtual void initialize(std::function<void()> done) = 0;
    virtual void loadAppOpen(const std::string& unitId, LoadCallback done) = 0;
    virtual void loadInterstitial(const std::string& unitId, LoadCallback done) = 0;
    virtual void loadRewarded(const std::string& unitId, LoadCallback done) = 0;
    // A standard 320x50 banner, or the adaptive full-width one for the orientation.
    virtual BannerViewRef createBanner(const std::string& unitId, bool adaptive,
                                       BannerView::Position position) = 0;
    // The player's consent for this network: every request from now on asks for adverts
    // that are not personalised when true (the network's "npa" extra).
    virtual void setNonPersonalisedAds(bool nonPersonalised) = 0;
};

// --- the second network ---

enum class CompletionState { Completed, Skipped };

class SecondNetworkListener {
  public:
    virtual ~SecondNetworkListener() = default;
    virtual void onInitializationComplete() {}
    virtual void onInitializationFailed(const std::string& /*error*/) {}
    virtual void onPlacementLoaded(const std::string& /*placement*/) {}
    virtual void onPlacementFailedToLoad(const std::string& /*placement*/,
                                         const std::string& /*error*/) {}
    virtual void onShowFailure(const std::string& /*placement*/, const std::string& /*error*/) {}
    virtual void onShowStart(const std::string& /*placement*/) {}
    virtual void onShowClick(const std::string& /*placement*/) {}
    virtual void onShowComplete(const std::string& /*placement*/, CompletionState /*state*/) {}
};

class SecondNetwork {
  public:
    virtual ~SecondNetwork() = default;
    virtual void initialize(const std::string& gameId, bool testMode,
                            SecondNetworkListener* listener) = 0;
    virtual void load(const std::string& placement, SecondNetworkListener* listener) = 0;
    virtual void show(const std::string& placement, SecondNetworkListener* listener) = 0;
    // The player's consent for this network (its "gdpr.consent" metadata), for every request
    // from now on.
    virtual void setConsentMetaData(bool consent) = 0;
};

// --- consent ---

// The service's own numbering: 0 unknown, 1 not required, 2 required, 3 obtained.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* consentStatusName(ConsentStatus status);  // "unknown", "notRequired", ...

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    int debugGeography = 0;  // 1: as if in the European Economic Area
    std::vector<std::string> testDeviceHashedIds;
};

class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    virtual void show(std::function<void(const std::string& error)> dismissed) = 0;
};
using ConsentFormRef = std::shared_ptr<ConsentForm>;

class ConsentService {
  public:
    virtual ~ConsentService() = default;
    virtual void requestUpdate(const ConsentRequest& request,
                               std::function<void(const std::string& error)> done) = 0;
    virtual bool isFormAvailable() const = 0;
    virtual ConsentStatus status() const = 0;
    virtual void loadForm(
        std::function<void(ConsentFormRef form, const std::string& error)> done) = 0;
    // Where consent applies the player must be able to change the answer later: the game then
    // offers a privacy-options entry, which shows the form again whatever the status.
    virtual bool privacyOptionsRequired() const = 0;
    virtual void showPrivacyOptionsForm(
        std::function<void(const std::string& error)> dismissed) = 0;
    // Whether the answer given lets the networks personalise adverts: yes where consent is not
    // required, no until it is given, and then as the player chose.
    virtual bool personalisedAdsAllowed() const = 0;
    // Whether adverts may be asked for at all: once consent is obtained or not required. The
    // networks' terms ask that no advert is requested before that answer.
    virtual bool canRequestAds() const {
        ConsentStatus s = status();
        return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
    }
};

}  // namespace sdk
