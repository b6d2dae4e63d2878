/*
 * Loads and shows the adverts of two networks, pays their rewards and lets a waiting start-up go
 * on. Requests begin in startAdverts, which start calls when there is no consent service and
 * earlyUpdate calls once the service allows them. The first network's adverts are held as
 * references and replaced from their closing callbacks; the second network answers by placement
 * name through the listener methods, which keep flags. A showing falls back from app-open to
 * interstitial to the second network's video, and preloadad marks a start-up waiting on that
 * chain. GrantReward pays according to the mark left by markReward.
 */
#include "ads/AdsManager.h"

#include "ads/AdsConfig.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PublishedState.h"
#include "engine/System.h"
#include "engine/Time.h"

namespace game {

using namespace engine;

AdsManager* AdsManager::Instance = nullptr;

namespace {
// Total memory of exactly this much still counts as low, and LoadInterstitialAd then asks for the
// static unit.
constexpr int kLowMemoryMB = 3072;
constexpr int kVideoCoins = 200;
}  // namespace

// The first manager to wake stays for the whole run. A later one, such as comes with a scene
// loaded again, removes itself before touching Instance, so the adverts and flags held by the
// first are kept.
void AdsManager::awake() {
    if (Instance && Instance != this) {
        GameObject::destroy(gameObject());
        return;
    }
    Instance = this;
    GameObject::keepAcrossLoads(gameObject());
}

// A duplicate removed in awake passes through here too; without the test it would clear the
// pointer to the manager that stays.
void AdsManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdsManager::start() {
    if (!consent) startAdverts();  // no service to wait for
}

// Until adverts have started the wait has no time limit and ends only with consent's answer or
// goOnWithoutConsent. After that it ends when the app-open advert is loaded or appOpenWait has
// passed: started at 10 s, it still waits at 12.9 s and is over at 13 s. A failed load leaves
// appOpenAd null, so the time limit ends that wait.
bool AdsManager::startUpWaits() const {
    if (!firstNetwork || consentUnanswered_) return false;
    if (!advertsStarted_) return true;
    return !appOpenAd && Time::realtimeSinceStartup() - advertsStartedAt_ < appOpenWait;
}

void AdsManager::startAdverts() {
    // Set first, so that earlyUpdate does not start the adverts a second time; the time noted next
    // is where startUpWaits counts from. Without the first network the method stops early, and the
    // second is not initialised either.
    advertsStarted_ = true;
    advertsStartedAt_ = Time::realtimeSinceStartup();
    if (!firstNetwork) return;
    Debug::log("Consent answered: adverts are requested");
    firstNetwork->raiseEventsOnMainThread(true);
    // The sample units must be in place before initialize, because the loads in its callback read
    // these members. Both interstitial members get the same unit, so the low-memory choice changes
    // nothing in test mode.
    if (enableTestMode) {
        appOpenID = adsconfig::sampleAppOpenID;
        bannerID = largeBannerID = adsconfig::sampleBannerID;
        interstitialID = staticInterstitialID = adsconfig::sampleInterstitialID;
        rewardedID = adsconfig::sampleRewardedID;
    }
    firstNetwork->initialize([this] {
        LoadRewardedAd();
        LoadAppOpenAd();
        LoadBannerAd();
        LoadLargeBannerAd();
        LoadInterstitialAd();
    });
    Initialize();
}

void AdsManager::earlyUpdate() {
    // The answer is looked for here and not reported by GDPRScript, so it makes no difference
    // whether it came from the form or was already there.
    if (!advertsStarted_ && consent && consent->canRequestAds()) startAdverts();
    if (loadingADCanvas && loadingADCanvas->activeSelf()) Input::takeKeys();
}

void AdsManager::showCanvas(GameObject* canvas, bool on) {
    if (canvas) canvas->setActive(on);
}

// --- start-up ---

void AdsManager::resumeStartUp() {
    if (resumeLoading) resumeLoading();
}

// More than one ending can arrive for a single start-up, say an interstitial closing and later
// another one; only the first that finds preloadad set goes on, and the rest do nothing.
void AdsManager::resumeStartUpIfWaiting() {
    if (!preloadad) return;
    preloadad = false;  // cleared first: start-up goes on once
    resumeStartUp();
}

// --- app-open advert ---

void AdsManager::LoadAppOpenAd() {
    // The old advert is let go before the new request, so until the callback brings another,
    // IsAdAvailable is false and ShowAppOpenAd takes its fallback.
    if (appOpenAd) appOpenAd->destroy();
    appOpenAd = nullptr;
    Debug::log("Loading the app open ad.");
    if (!firstNetwork) return;
    handOverConsent();
    firstNetwork->loadAppOpen(appOpenID, [this](sdk::FullScreenAdRef ad, const std::string& error) {
        if (!ad || !error.empty()) {
            Debug::logError("app open ad failed to load with error: " + error);
            return;
        }
        Debug::log("App open ad loaded with response: " + ad->responseInfo());
        appOpenAd = ad;
        ad->onPaid = [](int64_t value, const std::string& currency) {
            Debug::log("App open ad paid " + std::to_string(value) + " " + currency + ".");
        };
        ad->onImpression = [] { Debug::log("App open ad recorded an impression."); };
        ad->onClicked = [] { Debug::log("App open ad was clicked."); };
        ad->onOpened = [] { Debug::log("App open ad full screen content opened."); };
        // LoadAppOpenAd drops the used advert and asks for the next one first; then start-up goes
        // on, without waiting for that load.
        ad->onClosed = [this] {
            Debug::log("App open ad full screen content closed.");
            LoadAppOpenAd();
            resumeStartUpIfWaiting();
        };
        ad->onFailedToOpen = [this](const std::string& e) {
            Debug::logError("App open ad failed to open full screen content with error : " + e);
            // Start-up must not wait for an advert that will never close.
            resumeStartUpIfWaiting();
        };
    });
}

// The fallback passes the request along: ShowInterstitialAd tries its own advert, then the second
// network's video, and with neither ready releases start-up at once.
void AdsManager::ShowAppOpenAd() {
    if (appOpenAd && appOpenAd->canShow()) {
        Debug::log("Showing app open ad.");
        appOpenAd->show();
        return;
    }
    Debug::logError("App open ad is not ready yet.");
    ShowInterstitialAd();
}

// --- banners ---

void AdsManager::CreateBannerView() {
    // An earlier view is destroyed before its reference is overwritten. Without the first network
    // bannerView stays null, which LoadBannerAd tests for.
    DestroyAd();
    if (firstNetwork)
        bannerView = firstNetwork->createBanner(bannerID, false, sdk::BannerView::Position::Top);
}

void AdsManager::CreateLargeBannerView() {
    DestroyLargeBannerAd();
    if (firstNetwork)
        largeBannerView =
            firstNetwork->createBanner(largeBannerID, true, sdk::BannerView::Position::Bottom);
}

void AdsManager::DestroyAd() {
    if (bannerView) bannerView->destroy();
    bannerView = nullptr;
}

void AdsManager::DestroyLargeBannerAd() {
    if (largeBannerView) largeBannerView->destroy();
    largeBannerView = nullptr;
}

void AdsManager::LoadBannerAd() {
    if (!bannerView) CreateBannerView();
    if (!bannerView) return;
    handOverConsent();
    // The callbacks are set before load, so that a result arriving at once is not missed.
    bannerView->onLoaded = [this] { isBannerLoaded = true; };
    bannerView->onLoadFailed = [this](const std::string&) { isBannerLoaded = false; };
    bannerView->load();
    // Loading must not put the banner on screen; it appears only when a screen calls ShowBanner,
    // together with its canvas.
    bannerView->hide();
}

void AdsManager::LoadLargeBannerAd() {
    if (!largeBannerView) CreateLargeBannerView();
    if (!largeBannerView) return;
    handOverConsent();
    largeBannerView->onLoaded = [this] { isLargeBannerLoaded = true; };
    largeBannerView->onLoadFailed = [this](const std::string&) { isLargeBannerLoaded = false; };
    largeBannerView->load();
    largeBannerView->hide();
}

// A call made before the banner has loaded does nothing and is not remembered, so the screen has
// to ask again. The canvas goes on before the banner, and HideBanner takes it off after, so the
// banner does not stand without it.
void AdsManager::ShowBanner() {
    if (!isBannerLoaded || !bannerView) return;
    showCanvas(loadingADTopCanvas, true);
    bannerView->show();
}

void AdsManager::HideBanner() {
    if (!isBannerLoaded || !bannerView) return;
    bannerView->hide();
    showCanvas(loadingADTopCanvas, false);
}

void AdsManager::ShowLargeBanner() {
    if (!isLargeBannerLoaded || !largeBannerView) return;
    showCanvas(loadingADBottomCanvas, true);
    largeBannerView->show();
}

void AdsManager::HideLargeBanner() {
    if (!isLargeBannerLoaded || !largeBannerView) return;
    largeBannerView->hide();
    showCanvas(loadingADBottomCanvas, false);
}

bool AdsManager::IssmallBannerReady() const {
    return isBannerLoaded && bannerView;
}

bool AdsManager::IsLargeBannerReady() const {
    return isLargeBannerLoaded && largeBannerView;
}

// --- interstitial ---

void AdsManager::LoadInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
    interstitialAd = nullptr;
    std::string unit = interstitialID;
    if (SystemInfo::totalMemoryMB() <= kLowMemoryMB) {
        unit = staticInterstitialID;
        interstitialID = staticInterstitialID;  // the choice sticks for the run
    }
    if (!firstNetwork) return;
    handOverConsent();
    firstNetwork->loadInterstitial(unit, [this](sdk::FullScreenAdRef ad, const std::string& error) {
        // A failed load leaves interstitialAd null, and ShowInterstitialAd then turns to the
        // second network.
        if (!ad || !error.empty()) return;
        interstitialAd = ad;
        // The overlay goes off before start-up moves on, because earlyUpdate takes the keys for as
        // long as it is active. The next load comes last, replacing the advert just used.
        ad->onClosed = [this] {
            interstitialOnScreen_ = false;
            showCanvas(loadingADCanvas, false);
            resumeStartUpIfWaiting();
            LoadInterstitialAd();
        };
        ad->onFailedToOpen = [this](const std::string&) {
            // The overlay must not stay on, nor start-up wait, for an advert that never shows.
            interstitialOnScreen_ = false;
            showCanvas(loadingADCanvas, false);
            resumeStartUpIfWaiting();
        };
    });
}

// With an interstitial ready, the overlay comes on now and the advert two seconds later. The
// second network's video is shown at once, with no overlay.
void AdsManager::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->canShow()) {
        showCanvas(loadingADCanvas, true);
        startSequence(ShowInterstitialAdNow());
    } else if (isNonRewardedLoaded) {
        ShowNonRewardedAd();
    } else {
        resumeStartUpIfWaiting();
    }
}

Sequence AdsManager::ShowInterstitialAdNow() {
    co_await Wait::realSeconds(2);
    // Checked again because the advert may have been used or lost during the wait. With two
    // requests one second apart, the first shows the advert at 2 s; the second wakes at 3 s and,
    // if nothing can be shown then, leaves the overlay to the first.
    if (interstitialAd && interstitialAd->canShow()) {
        interstitialOnScreen_ = true;
        interstitialAd->show();
    } else {
        // Nothing to show; but when an earlier request's advert is on screen, the overlay
        // stays with it until it closes.
        if (!interstitialOnScreen_) showCanvas(loadingADCanvas, false);
        resumeStartUpIfWaiting();
    }
}

// --- rewarded ---

void AdsManager::LoadRewardedAd() {
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd = nullptr;
    if (!firstNetwork) return;
    handOverConsent();
    firstNetwork->loadRewarded(rewardedID,
                               [this](sdk::FullScreenAdRef ad, const std::string& error) {
                                   if (!ad || !error.empty()) return;
                                   rewardedAd = ad;
                                   // Closing only fetches the next video. The reward comes from
                                   // the callback that ShowRewardedAd hands to show, so closing by
                                   // itself pays nothing.
                                   ad->onClosed = [this] { LoadRewardedAd(); };
                               });
}

bool AdsManager::IsPrimaryRewardedReady() const {
    return rewardedAd && rewardedAd->canShow();
}

void AdsManager::ShowRewardedAd() {
    if (!IsPrimaryRewardedReady()) return;
    rewardedAd->show([this] { GrantReward(); });
}

void AdsManager::ShowBackupRewardedAd() {
    if (secondNetwork) secondNetwork->show(rewardedVideoPlacement, this);
}

bool AdsManager::IsAnyRewardedReady() const {
    return IsPrimaryRewardedReady() || isRewardedLoaded;
}

// Both flags are written each time, so at most one is set after a call: Coins gives true and
// false, Rename gives false and true.
void AdsManager::markReward(RewardFor reason) {
    freeCoinsButtonPressed = reason == RewardFor::Coins;
    freerename = reason == RewardFor::Rename;
}

// The mark is set before the video is shown, because GrantReward reads it whenever the reward
// arrives, even during the call to show. When neither network is ready, the marks stay as they
// were.
bool AdsManager::ShowAnyRewardedAd(RewardFor reason) {
    if (IsPrimaryRewardedReady()) {
        markReward(reason);
        ShowRewardedAd();
        return true;
    }
    if (!isRewardedLoaded) return false;
    markReward(reason);
    ShowBackupRewardedAd();
    return true;
}

// Each flag is cleared before its screen is called, so one mark pays once: a second call without a
// new mark does nothing. A coin reward credits 200.
void AdsManager::GrantReward() {
    if (freeCoinsButtonPressed) {
        freeCoinsButtonPressed = false;
        if (creditCoinShop) creditCoinShop(kVideoCoins);
    } else if (freerename) {
        freerename = false;
        if (saveProfile) saveProfile();
    }
}

// --- the second network ---

void AdsManager::Initialize() {
    // This object is passed as the listener; the second network's first loads wait for
    // onInitializationComplete.
    if (secondNetwork) secondNetwork->initialize(gameID, enableTestMode, this);
}

void AdsManager::onInitializationComplete() {
    LoadBackupRewardedAd();
    LoadNonRewardedAd();
}

void AdsManager::LoadBackupRewardedAd() {
    if (!secondNetwork) return;
    handOverConsent();
    secondNetwork->load(rewardedVideoPlacement, this);
}

void AdsManager::LoadNonRewardedAd() {
    if (!secondNetwork) return;
    handOverConsent();
    secondNetwork->load(videoPlacement, this);
}

// --- consent ---

void AdsManager::handOverConsent() {
    // The two networks take the answer in opposite senses: with personalised adverts allowed, the
    // first is given false and the second true. Without a consent service neither is told
    // anything.
    if (!consent) return;
    bool personalised = consent->personalisedAdsAllowed();
    if (firstNetwork) firstNetwork->setNonPersonalisedAds(!personalised);
    if (secondNetwork) secondNetwork->setConsentMetaData(personalised);
}

bool AdsManager::privacyOptionsRequired() const {
    return consent && consent->privacyOptionsRequired();
}

// On false, closed is not called, so the caller must not wait for it. Otherwise it runs when the
// form reports back, after an error as well.
bool AdsManager::ShowPrivacyOptions(std::function<void()> closed) {
    if (!privacyOptionsRequired()) return false;
    consent->showPrivacyOptionsForm([this, closed = std::move(closed)](const std::string& error) {
        if (!error.empty()) Debug::logError("The privacy options did not show: " + error);
        handOverConsent();  // the networks hear the new answer before their next request
        if (closed) closed();
    });
    return true;
}

void AdsManager::ShowNonRewardedAd() {
    if (secondNetwork) secondNetwork->show(videoPlacement, this);
}

// These flags are all this class knows of the second network's readiness; they are set here and
// cleared in onShowComplete.
void AdsManager::onPlacementLoaded(const std::string& placement) {
    if (placement == rewardedVideoPlacement) isRewardedLoaded = true;
    if (placement == videoPlacement) isNonRewardedLoaded = true;
}

void AdsManager::onShowComplete(const std::string& placement, sdk::CompletionState) {
    if (placement == rewardedVideoPlacement) {
        // Cleared before the next load is asked for: if that load answered at once through
        // onPlacementLoaded, clearing afterwards would wipe out the new video's flag.
        isRewardedLoaded = false;
        LoadBackupRewardedAd();
        GrantReward();  // skipped or not
    }
    if (placement == videoPlacement) {
        isNonRewardedLoaded = false;
        // The second network's video is the last step of the start-up fallback, so its end
        // releases start-up as an interstitial's closing does.
        resumeStartUpIfWaiting();
        LoadNonRewardedAd();
    }
}

void AdsManager::onShowFailure(const std::string& placement, const std::string&) {
    // A placement that cannot show must not hold start-up back.
    if (placement == videoPlacement) resumeStartUpIfWaiting();
}

void AdsManager::publishState(PublishedState& s) const {
    s.set("preloadad", preloadad);
    s.set("freeCoinsButtonPressed", freeCoinsButtonPressed);
    s.set("freerename", freerename);
    s.set("isRewardedLoaded", isRewardedLoaded);
    s.set("isNonRewardedLoaded", isNonRewardedLoaded);
    s.set("isBannerLoaded", isBannerLoaded);
    s.set("isLargeBannerLoaded", isLargeBannerLoaded);
}

}  // namespace game
