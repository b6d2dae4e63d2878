// The ad coordinator over networks that answer when the test says: the load order, start-up
// held back and resumed once on every path, the fallbacks, banners and reward routing.
#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "ads/FakeNetworks.h"
#include "content/scenes/AdsBuild.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "menus/Preloader.h"
#include "menus/ProfileScript.h"
#include "shop/MoneyController.h"
#include "support/EngineTest.h"

using game::AdsManager;
using testing_support::FakeAd;
using testing_support::FakeNetworks;

namespace {

// These placement names must match the ones the coordinator uses, since they are compared with its
// recorded calls and passed back to it in listener events.
constexpr const char* kRewarded = "Rewarded_Android";
constexpr const char* kInterstitial = "Interstitial_Android";

// One FakeNetworks plays both networks, so net.calls holds a single order across the two, with the
// second network's calls marked "second.". The pointers stay null until boot() has built the
// scene, so each test calls boot() first.
class Coordinator : public testing_support::EngineTest {
  public:  // the start-up cases below reach in
    FakeNetworks net;
    AdsManager* ads = nullptr;
    engine::GameObject *overlay = nullptr, *top = nullptr, *bottom = nullptr;
    // Counts how often the scene after start-up is built; a value of 1 means start-up was resumed
    // exactly once.
    int nextBuilt = 0;

    // The start-up scene with the coordinator and a loading screen, then the scene after it,
    // which has a loading screen of its own so that a second resume would show as a reload.
    void boot(bool testMode = true) {
        // Registered before Boot is loaded, so that start-up has a scene to go on to.
        engine.scenes().add(1, "Next", [this] {
            ++nextBuilt;
            engine::GameObject::create("Preloader").addComponent<game::Preloader>();
        });
        loadScene("Boot", [this, testMode] {
            engine::GameObject& o = engine::GameObject::create("AdsManager");
            // The networks and identifiers are set here in the scene's builder because the
            // coordinator has already called initialize on them when boot() returns.
            ads = &o.addComponent<AdsManager>();
            ads->enableTestMode = testMode;
            ads->interstitialID = "configured-interstitial";
            ads->staticInterstitialID = "configured-static";
            ads->firstNetwork = &net;
            ads->secondNetwork = &net;
            content::connectAdCoordinator(*ads);
            overlay = &engine::GameObject::create("loadingADCanvas", "", &o);
            top = &engine::GameObject::create("loadingADTopCanvas", "", &o);
            bottom = &engine::GameObject::create("loadingADBottomCanvas", "", &o);
            // All three start hidden, so a test that finds one active knows the coordinator
            // switched it on.
            for (auto* c : {overlay, top, bottom}) c->setActive(false);
            ads->loadingADCanvas = overlay;
            ads->loadingADTopCanvas = top;
            ads->loadingADBottomCanvas = bottom;
            engine::GameObject::create("Preloader").addComponent<game::Preloader>();
        });
    }
    // Both networks initialised, every load asked for and none answered.
    void initialise() {
        // The first network reports through a callback and the second through the listener; the
        // coordinator asks for its adverts once these have arrived.
        net.initialized();
        net.listener->onInitializationComplete();
    }
    // Start-up as the loading screen asks for it at the end of its bar.
    void waitForAdvert() {
        // preloadad marks start-up as held back. The coordinator clears it when it lets start-up
        // go on, which the tests read as the release.
        ads->preloadad = true;
        ads->ShowAppOpenAd();
    }
    // Steps at 60 frames a second. Adding 0.5 rounds to the nearest frame, so 7.3 seconds gives
    // 438 frames even if the product falls just below that.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    bool resumed() { return engine.scenes().activeName() == "Next"; }
};

TEST_F(Coordinator, InitialisesBothNetworksAndLoadsEveryFormatInOrder) {
    boot();
    // No load may appear before the networks report that they are ready.
    EXPECT_EQ(net.calls,
              (std::vector<std::string>{"mainThread", "initialize", "second.initialize"}));
    net.calls.clear();
    initialise();
    EXPECT_EQ(net.calls, (std::vector<std::string>{"load rewarded", "load appOpen", "createBanner",
                                                   "createLargeBanner", "load interstitial",
                                                   std::string("second.load ") + kRewarded,
                                                   std::string("second.load ") + kInterstitial}));
    // Banners load hidden: a screen asks for them later.
    EXPECT_EQ(net.banner->loads, 1);
    EXPECT_FALSE(net.banner->visible);
    EXPECT_FALSE(net.largeBanner->visible);
}

TEST_F(Coordinator, TestModeUsesTheSampleUnitsAndLiveModeTheConfiguredOnes) {
    namespace cfg = game::adsconfig;
    boot(true);
    initialise();
    EXPECT_TRUE(net.secondTestMode);
    EXPECT_EQ(net.unitIds["appOpen"], cfg::sampleAppOpenID);
    EXPECT_EQ(net.unitIds["largeBanner"], cfg::sampleBannerID);
    EXPECT_EQ(net.unitIds["rewarded"], cfg::sampleRewardedID);
    // Test mode overwrites the configured identifier in the component itself, which is why the
    // live half below sets interstitialID again.
    EXPECT_EQ(ads->staticInterstitialID, cfg::sampleInterstitialID);

    // A second fake keeps the identifiers recorded in test mode from satisfying the live checks.
    FakeNetworks live;
    ads->enableTestMode = false;
    ads->firstNetwork = &live;
    ads->secondNetwork = &live;
    ads->interstitialID = "configured-interstitial";
    // Called by hand because the component has already started once in boot().
    ads->start();
    live.initialized();
    EXPECT_FALSE(live.secondTestMode);
    EXPECT_EQ(live.unitIds["interstitial"], "configured-interstitial");
}

struct MemoryCase {
    // The boundary is 3072 MB, or 3 x 1024: a device with exactly that much gets the static unit,
    // and one with 3073 gets the ordinary one.
    int megabytes;
    const char* unit;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one Coordinator already has.
class InterstitialUnit : public Coordinator, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(InterstitialUnit, FollowsTheDevicesMemoryAndTheChoiceSticks) {
    // Has to come before boot(), because the coordinator picks the unit while it starts and loads.
    engine.system().fixMemory(GetParam().megabytes);
    boot(false);
    initialise();
    EXPECT_EQ(net.unitIds["interstitial"], GetParam().unit);
    // The choice is written back to the field: with 3072 MB, "configured-interstitial" becomes
    // "configured-static".
    EXPECT_EQ(ads->interstitialID, GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(Memory, InterstitialUnit,
                         ::testing::Values(MemoryCase{3072, "configured-static"},
                                           MemoryCase{3073, "configured-interstitial"}));

// The loads are still unanswered here, so neither the app open advert nor a fallback is there to
// wait for. The flag drops during the call itself, before a frame has run.
TEST_F(Coordinator, WithNothingLoadedStartUpGoesOnAtOnce) {
    boot();
    initialise();
    waitForAdvert();
    EXPECT_TRUE(loggedError("App open ad is not ready yet."));
    EXPECT_FALSE(ads->preloadad);
    seconds(0.2);
    EXPECT_TRUE(resumed());
}

// Takes the same path as the test before, but the request comes from the loading screen and not
// from waitForAdvert().
TEST_F(Coordinator, TheLoadingScreenAsksForTheAdvertWhenItsBarEnds) {
    boot();
    initialise();
    seconds(7.3);  // the longest bar and its pauses
    EXPECT_TRUE(loggedError("App open ad is not ready yet."));
    EXPECT_TRUE(resumed());
}

// Each way an advert can hold start-up back, and how it lets go.
struct StartUpCase {
    // Also becomes the suffix of the test's name, so it must be unique and use only characters
    // GoogleTest accepts there.
    const char* name;
    // loadAndShow brings an advert in and asks for it; end reports how that advert finished. The
    // test runs them in this order with three seconds between.
    std::function<void(Coordinator&, FakeNetworks&, AdsManager&)> loadAndShow, end;
};

void PrintTo(const StartUpCase& c, std::ostream* os) {
    *os << c.name;
}

class StartUp : public Coordinator, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUp, WaitsForTheAdvertAndResumesExactlyOnce) {
    boot();
    initialise();
    GetParam().loadAndShow(*this, net, *ads);
    // Three seconds is longer than the two that an interstitial waits before it shows, so the
    // advert is on screen when the case ends it.
    seconds(3);
    EXPECT_FALSE(resumed()) << "start-up went on before the advert ended";
    EXPECT_TRUE(ads->preloadad);
    GetParam().end(*this, net, *ads);
    // Checked before the next frame: the closing or failing event itself must release start-up.
    EXPECT_FALSE(ads->preloadad);
    seconds(0.2);
    ASSERT_TRUE(resumed());
    // Every later way of resuming finds nothing to resume.
    ads->ShowInterstitialAd();
    net.listener->onShowComplete(kInterstitial, sdk::CompletionState::Completed);
    seconds(0.5);
    // Next has a loading screen too, so resuming again here would build the scene a second time
    // and give 2.
    EXPECT_EQ(nextBuilt, 1);
}

// It lives at namespace scope because the two functions of a case capture nothing. The cases that
// read it in end have set it in loadAndShow.
std::shared_ptr<FakeAd> held;  // the advert a case loaded, for its end

INSTANTIATE_TEST_SUITE_P(
    Paths, StartUp,
    ::testing::Values(
        StartUpCase{"AppOpenCloses",
                    [](Coordinator& t, FakeNetworks& n, AdsManager&) {
                        held = n.fill("appOpen");
                        t.waitForAdvert();
                        // An app open advert shows at once, without the wait an interstitial has.
                        EXPECT_EQ(held->shows, 1);
                    },
                    [](Coordinator&, FakeNetworks& n, AdsManager&) {
                        held->onClosed();
                        EXPECT_TRUE(held->destroyed);  // and a new one is asked for
                        // A pending entry is a load asked for and not yet answered, so this proves
                        // the replacement was requested.
                        EXPECT_TRUE(n.pending.count("appOpen"));
                    }},
        StartUpCase{"AppOpenFailsToOpen",
                    [](Coordinator& t, FakeNetworks& n, AdsManager&) {
                        held = n.fill("appOpen");
                        t.waitForAdvert();
                    },
                    [](Coordinator&, FakeNetworks&, AdsManager&) { held->onFailedToOpen("gone"); }},
        StartUpCase{"InterstitialCloses",
                    [](Coordinator& t, FakeNetworks& n, AdsManager&) {
                        // With the app open advert failed, the request falls back to the
                        // interstitial, and its overlay goes up at once while the advert still
                        // waits to show.
                        n.fail("appOpen");
                        held = n.fill("interstitial");
                        t.waitForAdvert();
                        EXPECT_TRUE(t.overlay->activeSelf());
                    },
                    [](Coordinator& t, FakeNetworks& n, AdsManager&) {
                        EXPECT_EQ(held->shows, 1);
                        held->onClosed();
                        EXPECT_FALSE(t.overlay->activeSelf());
                        EXPECT_TRUE(n.pending.count("interstitial"));
                    }},
        StartUpCase{"InterstitialFailsToOpen",
                    [](Coordinator& t, FakeNetworks& n, AdsManager&) {
                        // Here the app open load is left unanswered and not failed; the fallback
                        // works the same way.
                        held = n.fill("interstitial");
                        t.waitForAdvert();
                    },
                    [](Coordinator& t, FakeNetworks&, AdsManager&) {
                        held->onFailedToOpen("gone");
                        EXPECT_FALSE(t.overlay->activeSelf());
                    }},
        StartUpCase{"SecondNetworkInterstitialCompletes",
                    [](Coordinator& t, FakeNetworks& n, AdsManager& a) {
                        // Only the second network has something loaded, so it is the last
                        // fallback. It is shown during the call, and its loaded flag stays set
                        // until the advert completes.
                        n.listener->onPlacementLoaded(kInterstitial);
                        n.calls.clear();
                        t.waitForAdvert();
                        EXPECT_EQ(n.calls.back(), std::string("second.show ") + kInterstitial);
                        EXPECT_TRUE(a.isNonRewardedLoaded);
                    },
                    [](Coordinator&, FakeNetworks& n, AdsManager& a) {
                        n.calls.clear();
                        n.listener->onShowComplete(kInterstitial, sdk::CompletionState::Completed);
                        EXPECT_FALSE(a.isNonRewardedLoaded);
                        // A completed advert is used up, so the placement is loaded again straight
                        // away.
                        EXPECT_EQ(n.calls.back(), std::string("second.load ") + kInterstitial);
                    }},
        StartUpCase{"SecondNetworkInterstitialFailsToShow",
                    [](Coordinator& t, FakeNetworks& n, AdsManager&) {
                        n.listener->onPlacementLoaded(kInterstitial);
                        t.waitForAdvert();
                    },
                    [](Coordinator&, FakeNetworks& n, AdsManager&) {
                        n.listener->onShowFailure(kInterstitial, "gone");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Coordinator, TheInterstitialShowsTwoRealSecondsLaterEvenWhenTheGameIsPaused) {
    boot();
    initialise();
    auto ad = net.fill("interstitial");
    ads->ShowInterstitialAd();
    engine::Time::setTimeScale(0);  // the pause that asked for it
    // At 60 frames a second, 119 frames are just short of two seconds and the 120th completes
    // them. With the time scale at 0, a wait counted in game time would never end.
    frames(119);
    EXPECT_EQ(ad->shows, 0);
    EXPECT_TRUE(overlay->activeSelf());
    frames(1);
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(overlay->activeSelf());
    ad->onClosed();
    EXPECT_FALSE(overlay->activeSelf());
}

// The first request is made at frame 0 and the second at frame 60, so their waits end at frames
// 120 and 180. The second finds nothing to show and must not take down the overlay that belongs to
// the advert on screen.
TEST_F(Coordinator, AnOverlappingRequestLeavesTheOverlayUpUntilTheAdvertOnScreenCloses) {
    boot();
    initialise();
    auto ad = net.fill("interstitial");
    ads->ShowInterstitialAd();
    frames(60);
    ads->ShowInterstitialAd();  // while the first still waits
    frames(60);
    EXPECT_EQ(ad->shows, 1);
    ad->ready = false;  // on screen, it cannot show again
    frames(60);         // the second wait ends with nothing to show
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(overlay->activeSelf());
    ad->onClosed();
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(Coordinator, FullScreenFormatsAreAskedForAgainAfterEachClose) {
    boot();
    initialise();
    auto rewarded = net.fill("rewarded");
    auto appOpen = net.fill("appOpen");
    EXPECT_TRUE(ads->IsAdAvailable());
    EXPECT_TRUE(ads->IsPrimaryRewardedReady());
    // The adverts are closed without being shown: the close event alone must destroy the old one
    // and ask for the next.
    rewarded->onClosed();
    appOpen->onClosed();
    EXPECT_TRUE(rewarded->destroyed);
    EXPECT_TRUE(net.pending.count("rewarded"));
    EXPECT_TRUE(net.pending.count("appOpen"));
    // The replacement has only been asked for; until the network fills it, no advert is available.
    EXPECT_FALSE(ads->IsAdAvailable());
    EXPECT_TRUE(logged("App open ad full screen content closed."));
}

TEST_F(Coordinator, AFailedLoadIsNotRetriedAndTheAppOpenFallsBackToTheInterstitial) {
    boot();
    initialise();
    net.fail("appOpen");
    EXPECT_TRUE(loggedError("app open ad failed to load with error: no fill"));
    auto ad = net.fill("interstitial");
    // Nothing is pending after the failure, so the coordinator did not ask again by itself.
    EXPECT_FALSE(net.pending.count("appOpen"));
    ads->ShowAppOpenAd();
    // 126 frames, just past the two-second wait of the interstitial.
    seconds(2.1);
    EXPECT_EQ(ad->shows, 1);
}

TEST_F(Coordinator, BannersShowOnlyWhenAScreenAsksAfterTheyHaveLoaded) {
    boot();
    initialise();
    ads->ShowBanner();  // not loaded yet: nothing now, nothing deferred
    EXPECT_FALSE(top->activeSelf());
    net.banner->onLoaded();
    // The earlier request was dropped and not remembered, so loading alone leaves the banner
    // hidden.
    EXPECT_FALSE(net.banner->visible);
    EXPECT_TRUE(ads->IssmallBannerReady());
    ads->ShowBanner();
    EXPECT_TRUE(net.banner->visible);
    EXPECT_TRUE(top->activeSelf());
    ads->HideBanner();
    EXPECT_FALSE(net.banner->visible);
    EXPECT_FALSE(top->activeSelf());

    net.largeBanner->onLoadFailed("no fill");
    EXPECT_FALSE(ads->IsLargeBannerReady());
    ads->ShowLargeBanner();
    EXPECT_FALSE(bottom->activeSelf());
    EXPECT_EQ(net.largeBanner->loads, 1);  // not asked again
    EXPECT_EQ(net.banner->loads, 1);
}

// With both requests outstanding, one reward settles one of them: the coin shop's first, and the
// profile's only with the next reward.
TEST_F(Coordinator, RewardsGoToTheCoinShopFirstThenToTheProfile) {
    boot();
    initialise();
    engine::Prefs::setInt("PlayerMoney", 10);
    engine::GameObject::create("MoneyController").addComponent<game::MoneyController>();
    engine::GameObject::create("ProfileScript").addComponent<game::ProfileScript>();
    // Lets the two receivers start before a reward is sent to them.
    frames(1);

    ads->freeCoinsButtonPressed = ads->freerename = true;
    net.listener->onPlacementLoaded(kRewarded);
    ads->ShowBackupRewardedAd();
    // A skipped video of the second network still rewards.
    net.listener->onShowComplete(kRewarded, sdk::CompletionState::Skipped);
    EXPECT_FALSE(ads->freeCoinsButtonPressed);
    EXPECT_TRUE(ads->freerename);
    // The 10 coins from the start plus a reward of 200.
    EXPECT_EQ(engine::Prefs::getInt("PlayerMoney", 0), 210);
    EXPECT_FALSE(ads->isRewardedLoaded);
    EXPECT_EQ(net.calls.back(), std::string("second.load ") + kRewarded);

    // The first network pays only through its reward callback.
    auto video = net.fill("rewarded");
    ads->ShowRewardedAd();
    video->onClosed();  // closed early: no reward
    EXPECT_TRUE(ads->freerename);
    EXPECT_FALSE(engine::Prefs::hasKey("ProfileAvatarIndex"));
    // The reward still counts after the advert has closed, because the reward callback pays and
    // the close does not.
    video->reward();
    EXPECT_FALSE(ads->freerename);
    EXPECT_TRUE(engine::Prefs::hasKey("ProfileAvatarIndex"));

    video->reward();  // nothing asked for: nothing granted
    EXPECT_EQ(engine::Prefs::getInt("PlayerMoney", 0), 210);
}

TEST_F(Coordinator, ALaterCoordinatorGivesWayAndTheFirstKeepsItsAdverts) {
    boot();
    initialise();
    net.fill("appOpen");
    FakeNetworks other;
    // The first coordinator outlives its scene, so ads stays valid after this load.
    engine.scenes().load("Next");
    frames(1);
    engine::GameObject& copy = engine::GameObject::create("AdsManager");
    copy.addComponent<AdsManager>().firstNetwork = &other;
    // The copy is already marked destroyed when addComponent returns. The two frames below then
    // show that it never starts, since its network receives no call.
    EXPECT_TRUE(copy.isDestroyed());
    frames(2);
    EXPECT_EQ(AdsManager::Instance, ads);
    EXPECT_TRUE(ads->IsAdAvailable());
    EXPECT_TRUE(other.calls.empty());
}

}  // namespace
