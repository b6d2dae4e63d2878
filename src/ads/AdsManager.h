#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "sdk/AdNetworks.h"

namespace game {

// The one ad coordinator: keeps one advert of each format loaded on two networks, shows and
// hides them for the screens, routes rewards, and holds start-up back until the app-open
// advert (or its fallback) is over.
class AdsManager : public engine::Component, public sdk::SecondNetworkListener {
  public:
    static AdsManager* Instance;

    bool enableTestMode = true;
    engine::GameObject* loadingADCanvas = nullptr;
    engine::GameObject* loadingADTopCanvas = nullptr;
    engine::GameObject* loadingADBottomCanvas = nullptr;
    std::string appOpenID, bannerID, largeBannerID, interstitialID, staticInterstitialID,
        rewardedID, gameID;
    std::string videoPlacement = "Interstitial_Android";
    std::string rewardedVideoPlacement = "Rewarded_Android";
    sdk::FullScreenAdRef appOpenAd;
    sdk::BannerViewRef bannerView, largeBannerView;
    sdk::FullScreenAdRef interstitialAd, rewardedAd;
    bool isBannerLoaded = false;
    bool isLargeBannerLoaded = false;
    bool isNonRewardedLoaded = false;
    bool isRewardedLoaded = false;
    bool preloadad = false;
    bool freeCoinsButtonPressed = false;
    bool freerename = false;

    // The networks, set by the scene author.
    sdk::FirstNetwork* firstNetwork = nullptr;
    sdk::SecondNetwork* secondNetwork = nullptr;
    // The consent service, whose answer each network hears before each of its requests.
    sdk::ConsentService* consent = nullptr;
    // What a granted reward and the end of start-up's advert call, set by the builder: each
    // finds its screen among the loaded objects at the moment of the call (the coin shop's
    // credit, the profile's save, the loading screen's way on).
    std::function<void(int coins)> creditCoinShop;
    std::function<void()> saveProfile;
    std::function<void()> resumeLoading;

    // Adverts are asked for only once the consent service has its answer, or its word that
    // none is needed (a decline still gets adverts, not personalised). The loading screen
    // waits for that answer, then as long as a first app-open advert takes
    // to load (`appOpenWait` real seconds at most), before it asks for one.
    static constexpr double appOpenWait = 3;
    bool startUpWaits() const;
    // The consent service could not answer: start-up goes on, and no advert is asked for.
    void goOnWithoutConsent() { consentUnanswered_ = true; }

    void awake() override;
    void start() override;
    // While the overlay says an advert is coming, it covers the game and takes the keys, as
    // the advert itself does.
    void earlyUpdate() override;
    void onDestroy() override;
    void publishState(engine::PublishedState& state) const override;

    // Whether the settings offer the privacy options, and showing them: the consent form
    // again, whose new answer both networks hear at once. False when they are not offered.
    bool privacyOptionsRequired() const;
    bool ShowPrivacyOptions(std::function<void()> closed);

    void ShowBanner();
    void HideBanner();
    void ShowLargeBanner();
    void HideLargeBanner();
    bool IssmallBannerReady() const;
    bool IsLargeBannerReady() const;
    void ShowInterstitialAd();
    void ShowAppOpenAd();
    void ShowRewardedAd();
    void ShowBackupRewardedAd();
    bool IsPrimaryRewardedReady() const;
    // A rewarded video can show: the first network's, or else the second's.
    bool IsAnyRewardedReady() const;
    // What a reward video is watched for: the coin shop's coins or the profile's save.
    enum class RewardFor { Coins, Rename };
    // Shows the first network's video, or else the second's, marking what its reward is for
    // just before; false when neither is ready. The reward goes to the screen that asked
    // for the video on screen, so the other screen's mark left by a video closed early is
    // cleared.
    bool ShowAnyRewardedAd(RewardFor reason);
    bool IsAdAvailable() const { return appOpenAd != nullptr; }

    void LoadAppOpenAd();
    void LoadBannerAd();
    void LoadLargeBannerAd();
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadBackupRewardedAd();
    void LoadNonRewardedAd();
    void CreateBannerView();
    void CreateLargeBannerView();
    void DestroyAd();
    void DestroyLargeBannerAd();
    void ShowNonRewardedAd();
    void Initialize();
    void GrantReward();

    // sdk::SecondNetworkListener
    void onInitializationComplete() override;
    void onPlacementLoaded(const std::string& placement) override;
    void onShowComplete(const std::string& placement, sdk::CompletionState state) override;
    void onShowFailure(const std::string& placement, const std::string& error) override;

  private:
    void handOverConsent();
    engine::Sequence ShowInterstitialAdNow();
    void resumeStartUp();
    void resumeStartUpIfWaiting();
    void markReward(RewardFor reason);
    void showCanvas(engine::GameObject* canvas, bool on);

    bool interstitialOnScreen_ = false;  // shown and not yet closed

    void startAdverts();
    bool advertsStarted_ = false, consentUnanswered_ = false;
    double advertsStartedAt_ = 0;
};

}  // namespace game
