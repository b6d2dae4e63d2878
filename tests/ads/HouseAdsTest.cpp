// The offline house networks: loads that answer later and may not fill, adverts that close only
// when the player closes them, videos that pay once at their end, banners that take their strip,
// and a consent choice that stays answered.
#include "content/scenes/AdLooks.h"
#include "engine/Camera.h"
#include "engine/Prefs.h"
#include "sdk/HouseAds.h"
#include "support/EngineTest.h"

using sdk::Format;
using sdk::HouseAds;

namespace {

class House : public testing_support::EngineTest {
  public:
    using EngineTest::frames;  // for the cases below
    HouseAds* house = nullptr;

    House() {
        // The settings are static and shared by all tests, so they are reset here before the scene
        // is built and again in the destructor; otherwise one test's fills or device id would
        // reach the next.
        HouseAds::resetSettings();
        loadScene("Ads", [this] {
            house = &engine::GameObject::create("HouseAds").addComponent<HouseAds>();
            house->looks = content::houseAdLooks();
        });
    }
    ~House() override { HouseAds::resetSettings(); }

    // fill is indexed by the format's enum value, so this switches one format and leaves the
    // others alone.
    void serve(Format f, bool on = true) { HouseAds::settings().fill[static_cast<size_t>(f)] = on; }
    // Time passes as whole frames at 60 a second: 0.45 s is 27 frames. Adding 0.5 rounds to the
    // nearest frame, since a product just under a whole number would otherwise lose one.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    // A first-network advert of that format, loaded.
    sdk::FullScreenAdRef loaded(Format f) {
        serve(f);
        sdk::FullScreenAdRef got;
        // Writes into a local by reference, so the answer must come before this function returns;
        // the 36 frames run below leave room for the delay. An advert that did not fill would come
        // back as null.
        auto done = [&](sdk::FullScreenAdRef ad, const std::string&) { got = ad; };
        if (f == Format::AppOpen) house->loadAppOpen("unit", done);
        if (f == Format::Interstitial) house->loadInterstitial("unit", done);
        if (f == Format::Rewarded) house->loadRewarded("unit", done);
        seconds(0.6);
        return got;
    }
    // Whether an object of that name exists and is switched on.
    bool shown(const std::string& name) {
        // The first object with the name decides, even if a later one of the same name is switched
        // on.
        for (engine::GameObject* o : engine.world().objects(true))
            if (o->name == name) return o->activeInHierarchy();
        return false;
    }
    bool closeOffered() {
        auto* close = engine::GameObject::find("closeAdvert");
        return close && close->activeInHierarchy();
    }
    std::string countdown() {
        auto* label = engine::GameObject::find("countdown");
        // With no label the text is empty, so a comparison with expected words fails instead of
        // following a null pointer.
        return label ? label->getComponent<engine::Text>()->text : "";
    }
};

// fills is both what the network is set to do and what the test expects to see.
struct LoadCase {
    Format format;
    bool fills;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << sdk::formatName(c.format) << (c.fills ? " filled" : " unfilled");
}

class Loads : public House, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loads, AnswerAfterTheDelayNeverInsideTheCall) {
    serve(GetParam().format, GetParam().fills);
    bool answered = false;
    sdk::FullScreenAdRef got;
    std::string error;
    auto done = [&](sdk::FullScreenAdRef ad, const std::string& e) {
        answered = true;
        got = ad;
        error = e;
    };
    if (GetParam().format == Format::AppOpen) house->loadAppOpen("unit", done);
    if (GetParam().format == Format::Interstitial) house->loadInterstitial("unit", done);
    if (GetParam().format == Format::Rewarded) house->loadRewarded("unit", done);
    // The answer may not come from inside the load call, though the state must already be Loading
    // when that call returns. It is still missing after 27 frames and must be there after 33,
    // which puts the delay between 0.45 and 0.55 s.
    EXPECT_FALSE(answered);
    EXPECT_EQ(house->state(GetParam().format), HouseAds::State::Loading);
    seconds(0.45);
    EXPECT_FALSE(answered);
    seconds(0.1);
    ASSERT_TRUE(answered);
    // A filled load gives an advert and an empty error; an unfilled one gives null, "no fill" and
    // a state of None.
    EXPECT_EQ(got != nullptr, GetParam().fills);
    EXPECT_EQ(error, GetParam().fills ? "" : "no fill");
    EXPECT_EQ(house->state(GetParam().format),
              GetParam().fills ? HouseAds::State::Ready : HouseAds::State::None);
}

INSTANTIATE_TEST_SUITE_P(Formats, Loads,
                         ::testing::Values(LoadCase{Format::AppOpen, true},
                                           LoadCase{Format::Interstitial, false},
                                           LoadCase{Format::Rewarded, true}));

TEST_F(House, AnAdvertClosesOnlyWhenThePlayerClosesItAfterItsCountDown) {
    auto ad = loaded(Format::Interstitial);
    ASSERT_TRUE(ad && ad->canShow());
    int closed = 0;
    // Set before the showing starts, so that every close is counted, including one that came too
    // early.
    ad->onClosed = [&] { ++closed; };
    ad->show();
    EXPECT_FALSE(ad->canShow());  // one showing per advert
    seconds(1);
    // One second in, two are left, so the count-down lasts 3 s; the close button is expected once
    // the next two seconds have run.
    EXPECT_EQ(countdown(), "Close in 2");
    EXPECT_FALSE(closeOffered());
    // Until then closeAdvert() returns false and leaves the advert open; the count of 0 further
    // down confirms that this call closed nothing.
    EXPECT_FALSE(house->closeAdvert());
    seconds(2);
    EXPECT_TRUE(closeOffered());
    seconds(30);
    EXPECT_EQ(closed, 0);  // it waits for the player however long
    EXPECT_TRUE(house->closeAdvert());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(house->state(Format::Interstitial), HouseAds::State::None);
    // The state is None as soon as the advert is closed, but its object is looked for a frame
    // later, which leaves time for a removal done at the end of a frame.
    frames(1);
    EXPECT_EQ(engine::GameObject::find("HouseAd"), nullptr);
}

TEST_F(House, ARewardedVideoPaysOnceWhenItHasRunToItsEnd) {
    auto ad = loaded(Format::Rewarded);
    int paid = 0;
    ad->show([&] { ++paid; });
    EXPECT_TRUE(closeOffered());  // a video can always be left
    // The video lasts 5 s. At 4.9 s a tenth of a second is left, which the label rounds up to 1,
    // and nothing has been paid; 0.2 s later the end has passed and the reward is due.
    seconds(4.9);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(countdown(), "Reward in 1");
    seconds(0.2);
    EXPECT_EQ(paid, 1);
    // Staying on after the end and then closing are two more chances to pay, and neither may.
    seconds(5);
    house->closeAdvert();
    EXPECT_EQ(paid, 1);
}

TEST_F(House, AVideoClosedBeforeItsEndPaysNothing) {
    auto ad = loaded(Format::Rewarded);
    int paid = 0, closed = 0;
    ad->onClosed = [&] { ++closed; };
    ad->show([&] { ++paid; });
    seconds(2);
    EXPECT_TRUE(house->closeAdvert());
    // Runs past the moment the 5 s video would have ended, so a timer still going after the close
    // would be caught paying.
    seconds(5);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(closed, 1);
}

// The second network says how its video ended.
class Listener : public sdk::SecondNetworkListener {
  public:
    // One entry per callback, in order, as an event word and the placement, such as "loaded
    // Rewarded_Android". Error texts are dropped.
    std::vector<std::string> heard;
    void onPlacementLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void onPlacementFailedToLoad(const std::string& p, const std::string&) override {
        heard.push_back("failed " + p);
    }
    void onShowComplete(const std::string& p, sdk::CompletionState s) override {
        // Any state other than Completed is written down as skipped.
        heard.push_back(
            std::string(s == sdk::CompletionState::Completed ? "completed " : "skipped ") + p);
    }
    void onShowFailure(const std::string& p, const std::string&) override {
        heard.push_back("show failed " + p);
    }
};

// One way for a video to end. The function gets the fixture as well as the network, because one
// case has to let frames pass; heard is the event word expected before the placement's name.
struct EndCase {
    const char* name;
    std::function<void(House&, HouseAds&)> end;
    const char* heard;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class SecondNetworkVideo : public House, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SecondNetworkVideo, ReportsCompletedOrSkipped) {
    Listener listener;
    serve(Format::BackupRewarded);
    house->load("Rewarded_Android", &listener);
    seconds(0.6);
    // The showing below depends on this load, since a placement that is not loaded reports a
    // failed show instead.
    ASSERT_EQ(listener.heard, std::vector<std::string>{"loaded Rewarded_Android"});
    house->show("Rewarded_Android", &listener);
    GetParam().end(*this, *house);
    // Only the last event is compared, so it must be the one that tells how the video ended.
    EXPECT_EQ(listener.heard.back(), std::string(GetParam().heard) + " Rewarded_Android");
    EXPECT_EQ(house->state(Format::BackupRewarded), HouseAds::State::None);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SecondNetworkVideo,
    ::testing::Values(EndCase{"RunToItsEnd",
                              [](House& t, HouseAds& h) {
                                  // 301 frames, one more than the 5 s video needs. The
                                  // closeAdvert() that follows must still leave "completed" as the
                                  // last word, while the same call with no frames run gives
                                  // "skipped".
                                  t.frames(5 * 60 + 1);
                                  h.closeAdvert();
                              },
                              "completed"},
                      EndCase{"CompletedByTheDriver",
                              [](House&, HouseAds& h) { h.completeVideo(); }, "completed"},
                      EndCase{"Skipped", [](House&, HouseAds& h) { h.skipVideo(); }, "skipped"},
                      EndCase{"ClosedEarly", [](House&, HouseAds& h) { h.closeAdvert(); },
                              "skipped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(House, APlacementNotLoadedFailsToShowAndAnUnknownOneToLoad) {
    Listener listener;
    // This placement is a known one that was never loaded, while the next is unknown. The wait
    // gives the failed load time to be reported, and the list also fixes the order of the two
    // reports.
    house->show("Interstitial_Android", &listener);
    house->load("Elsewhere", &listener);
    seconds(0.6);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"show failed Interstitial_Android", "failed Elsewhere"}));
}

TEST_F(House, BannersLoadHiddenAndTakeTheirStripOnlyWhileShown) {
    serve(Format::Banner);
    serve(Format::LargeBanner);
    auto top = house->createBanner("unit", false, sdk::BannerView::Position::Top);
    auto bottom = house->createBanner("unit", true, sdk::BannerView::Position::Bottom);
    int loaded = 0;
    // Both banners add to one counter, so 2 means that each has reported its load.
    top->onLoaded = bottom->onLoaded = [&] { ++loaded; };
    top->load();
    bottom->load();
    seconds(0.6);
    EXPECT_EQ(loaded, 2);
    EXPECT_FALSE(shown("TopBannerView"));
    // A loaded banner stays hidden and takes no space until show() is called.
    EXPECT_EQ(engine::Screen::topStrip(), 0);
    top->show();
    bottom->show();
    EXPECT_TRUE(shown("TopBannerView"));
    // The strips are the networks' sizes in dp: 50 dp on top, the adaptive banner's height
    // for this screen (a sixth or so of its height in dp) at the bottom.
    float heightDp = engine::Screen::height() / engine::Screen::density();
    // x is the strip at the top and y the one at the bottom.
    EXPECT_EQ(engine.bannerStrips().x, sdk::standardBannerHeight);
    EXPECT_EQ(engine.bannerStrips().y, sdk::adaptiveBannerHeight(heightDp));
    EXPECT_EQ(house->state(Format::Banner), HouseAds::State::Showing);
    // Hiding gives the strip back but leaves the state at Ready, not None: the banner still counts
    // as loaded.
    top->hide();
    EXPECT_EQ(engine::Screen::topStrip(), 0);
    EXPECT_EQ(house->state(Format::Banner), HouseAds::State::Ready);
}

TEST_F(House, ABannerThatDoesNotFillSaysSoAndTakesNoSpace) {
    // No serve() call here: after the reset this format does not fill, which is what the test
    // needs.
    auto top = house->createBanner("unit", false, sdk::BannerView::Position::Top);
    std::string error;
    top->onLoadFailed = [&](const std::string& e) { error = e; };
    top->load();
    seconds(0.6);
    // Showing a banner whose load failed must not reserve a strip for it.
    top->show();
    EXPECT_EQ(error, "no fill");
    EXPECT_EQ(engine::Screen::topStrip(), 0);
}

// --- consent ---

sdk::ConsentRequest testRequest(int geography = 1) {
    sdk::ConsentRequest r;
    // The geography counts only on a device whose id is in the list below; a test sets
    // settings().deviceId to match it or not.
    r.debugGeography = geography;
    r.testDeviceHashedIds = {"this-device"};
    return r;
}

TEST_F(House, ATestDeviceInTheDebugGeographyMustAnswerAndTheAnswerStays) {
    HouseAds::settings().deviceId = "this-device";
    bool updated = false;
    // Becomes true only for an answer without an error, so the ASSERT covers both that it came and
    // that it succeeded.
    house->requestUpdate(testRequest(), [&](const std::string& e) { updated = e.empty(); });
    seconds(0.6);
    ASSERT_TRUE(updated);
    EXPECT_EQ(house->status(), sdk::ConsentStatus::Required);
    EXPECT_TRUE(house->isFormAvailable());

    sdk::ConsentFormRef form;
    house->loadForm([&](sdk::ConsentFormRef f, const std::string&) { form = f; });
    seconds(0.6);
    ASSERT_TRUE(form);
    bool dismissed = false;
    form->show([&](const std::string&) { dismissed = true; });
    EXPECT_TRUE(house->consentFormShowing());
    EXPECT_TRUE(engine::GameObject::find("declineConsent"));
    house->declineConsent();
    frames(1);
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(house->consentFormShowing());
    // Declining is an answer too: the status is saved as 3, read back later as Obtained, and the
    // choice as 0. The default of -1 tells a saved 0 from a choice that was never written.
    EXPECT_EQ(engine::Prefs::getInt(HouseAds::consentStatusKey, 0), 3);
    EXPECT_EQ(engine::Prefs::getInt(HouseAds::consentChoiceKey, -1), 0);

    // Asked again later, the answer stands.
    house->requestUpdate(testRequest(), [](const std::string&) {});
    // The same request made consent Required at first, so this would fail if an update overwrote
    // the saved answer.
    seconds(0.6);
    EXPECT_EQ(house->status(), sdk::ConsentStatus::Obtained);
}

// A device id and a debug geography, with the status that the two together should give.
struct RegionCase {
    const char* name;
    const char* device;
    int geography;
    sdk::ConsentStatus status;
};

void PrintTo(const RegionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentRegion : public House, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(ConsentRegion, DecidesWhetherConsentIsRequired) {
    HouseAds::settings().deviceId = GetParam().device;
    house->requestUpdate(testRequest(GetParam().geography), [](const std::string&) {});
    seconds(0.6);
    EXPECT_EQ(house->status(), GetParam().status);
}

// Consent is required only when the device is listed and the geography is 1. The first row has
// both; the second changes the geography and the last two the device.
INSTANTIATE_TEST_SUITE_P(
    Devices, ConsentRegion,
    ::testing::Values(
        RegionCase{"TestDeviceInTheArea", "this-device", 1, sdk::ConsentStatus::Required},
        RegionCase{"TestDeviceOutside", "this-device", 2, sdk::ConsentStatus::NotRequired},
        RegionCase{"OtherDevice", "another-device", 1, sdk::ConsentStatus::NotRequired},
        RegionCase{"UnnamedDevice", "", 1, sdk::ConsentStatus::NotRequired}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(House, AnUnreadableSavedStatusCountsAsUnknownAndSaysSo) {
    // A number that stands for no status reads as Unknown and is logged with its value; text
    // stored under the same key, further down, reads as Unknown as well.
    engine::Prefs::setInt(HouseAds::consentStatusKey, 77);
    EXPECT_EQ(house->status(), sdk::ConsentStatus::Unknown);
    EXPECT_TRUE(loggedError("The saved consent status 77"));
    engine::Prefs::setString(HouseAds::consentStatusKey, "obtained");
    EXPECT_EQ(house->status(), sdk::ConsentStatus::Unknown);
}

}  // namespace
