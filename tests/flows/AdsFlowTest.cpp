// Adverts and consent as a player meets them, through the driver in the real scenes: start-up
// held back by the app-open advert, the pause's interstitial, reward videos that pay coins or
// save a profile, and the consent form of a first run.
#include <optional>

#include "engine/Scenes.h"
#include "flows/DriverFixture.h"
#include "support/TempDir.h"

using Json = nlohmann::json;
using testing_support::DriverSession;

namespace {

class AdsFlow : public testing_support::DriverFixture {
  protected:
    AdsFlow() : DriverFixture(17) {}

    Json ads(Json fields = Json::object()) {
        fields["cmd"] = "ads";
        return send(fields);
    }
    void serve(std::initializer_list<const char*> formats) {
        Json fill = Json::object();
        for (const char* f : formats) fill[f] = true;
        ASSERT_TRUE(ads({{"fill", fill}})["ok"]);
    }
    std::string format(const char* name) { return ads()["formats"][name]; }
    // The loading screen's bar, five to seven seconds, and its pauses.
    void throughTheLoadingBar() {
        engine.scenes().load(0);
        seconds(7.4);
    }
    void open(const char* scene) {
        send({{"cmd", "load"}, {"scene", scene}});
        seconds(1.8);  // consent answered, the networks started and their first loads answered
    }
};

TEST_F(AdsFlow, WithoutAnAppOpenAdvertStartUpGoesStraightToTheMenu) {
    throughTheLoadingBar();
    EXPECT_TRUE(logged("App open ad is not ready yet.", "error"));
    EXPECT_EQ(scene(), "Menu-c#");
    EXPECT_FALSE(ads()["preloadad"]);
}

TEST_F(AdsFlow, AnAppOpenAdvertHoldsStartUpUntilThePlayerClosesIt) {
    serve({"appOpen", "banner"});
    throughTheLoadingBar();
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(format("appOpen"), "showing");
    EXPECT_TRUE(ads()["preloadad"]);
    seconds(3);
    EXPECT_EQ(scene(), "Loading");  // however long the player looks at it
    ASSERT_TRUE(press("closeAdvert"));
    ASSERT_TRUE(reach("Menu-c#", 0.5));
    EXPECT_FALSE(ads()["preloadad"]);
    EXPECT_EQ(format("banner"), "showing");  // the menu asks for its banner
    seconds(1);
    EXPECT_EQ(format("appOpen"), "ready");  // and another app-open advert is ready
}

TEST_F(AdsFlow, APauseShowsAnInterstitialOverTheFrozenMatch) {
    serve({"interstitial"});
    open("Game-c#");
    seconds(1);
    ASSERT_TRUE(press("PauseButton"));
    EXPECT_TRUE(visible("loadingADText"));
    Json before = state();
    seconds(1.9);
    EXPECT_EQ(format("interstitial"), "ready");
    seconds(0.2);
    EXPECT_EQ(format("interstitial"), "showing");
    seconds(10);
    Json after = state();
    EXPECT_EQ(after["remainingTime"], before["remainingTime"]);
    EXPECT_EQ(after["p1TimeBarCurrentScale"], before["p1TimeBarCurrentScale"]);
    // The advert takes the keys: P does not resume the match behind it, and the back key
    // closes the advert (its count-down is over) without leaving the pause panel.
    send({{"cmd", "key"}, {"key", "p"}, {"action", "tap"}});
    EXPECT_TRUE(state()["isPaused"]);
    EXPECT_EQ(format("interstitial"), "showing");
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    EXPECT_EQ(format("interstitial"), "loading");
    EXPECT_FALSE(visible("loadingADText"));
    EXPECT_TRUE(state()["isPaused"]);  // back on the pause panel
}

TEST_F(AdsFlow, KeysPressedWhileThePauseAdvertIsComingDoNotResumeTheMatch) {
    serve({"interstitial"});
    open("Game-c#");
    seconds(1);
    ASSERT_TRUE(press("PauseButton"));
    Json before = state();
    ASSERT_TRUE(visible("loadingADText"));
    for (const char* key : {"p", "escape", "r"}) {
        send({{"cmd", "key"}, {"key", key}, {"action", "tap"}});
        EXPECT_TRUE(state()["isPaused"]) << key;
    }
    seconds(2);
    ASSERT_EQ(format("interstitial"), "showing");
    seconds(20);
    ASSERT_TRUE(press("closeAdvert"));
    Json after = state();
    EXPECT_TRUE(after["isPaused"]);
    EXPECT_EQ(after["remainingTime"], before["remainingTime"]);
    EXPECT_EQ(after["opponentShoots"], before["opponentShoots"]);
    send({{"cmd", "key"}, {"key", "p"}, {"action", "tap"}});  // the advert is gone: P resumes
    EXPECT_FALSE(state()["isPaused"]);
}

TEST_F(AdsFlow, TheAdvertsCloseButtonEndsItToo) {
    serve({"interstitial"});
    open("Game-c#");
    ASSERT_TRUE(press("PauseButton"));
    seconds(5.2);
    ASSERT_TRUE(press("closeAdvert"));
    EXPECT_EQ(format("interstitial"), "loading");
    EXPECT_TRUE(state()["isPaused"]);
}

TEST_F(AdsFlow, TheCoinShopsVideoPaysTwoHundredCoinsWhenItRunsToItsEnd) {
    serve({"rewarded"});
    set("PlayerMoney", 5);
    open("BuyCoinPack-c#");
    ASSERT_TRUE(element("FreecashVideoReward")["interactable"]);
    ASSERT_TRUE(press("FreecashVideoReward"));
    EXPECT_TRUE(ads()["freeCoinsButtonPressed"]);
    seconds(5.1);
    EXPECT_EQ(saved("PlayerMoney"), 205);
    EXPECT_FALSE(ads()["freeCoinsButtonPressed"]);
    ASSERT_TRUE(press("closeAdvert"));
    EXPECT_EQ(text("playerMoney"), "205");
    EXPECT_EQ(saved("PlayerMoney"), 205);  // paid once
}

TEST_F(AdsFlow, AVideoClosedEarlyPaysNothingAndTheOfferWaitsForTheNextVideo) {
    serve({"rewarded"});
    set("PlayerMoney", 5);
    open("BuyCoinPack-c#");
    ASSERT_TRUE(press("FreecashVideoReward"));
    seconds(2);
    ASSERT_TRUE(press("closeAdvert"));
    seconds(6);
    EXPECT_EQ(saved("PlayerMoney"), 5);
    EXPECT_TRUE(ads()["freeCoinsButtonPressed"]);
    EXPECT_EQ(format("rewarded"), "ready");  // the next video has loaded
}

TEST_F(AdsFlow, TheSecondNetworksVideoStandsInAndPaysEvenWhenSkipped) {
    serve({"backupRewarded"});
    set("PlayerMoney", 0);
    open("BuyCoinPack-c#");
    ASSERT_TRUE(ads()["isRewardedLoaded"]);
    ASSERT_TRUE(press("FreecashVideoReward"));
    EXPECT_EQ(format("backupRewarded"), "showing");
    ASSERT_TRUE(ads({{"action", "skip"}})["ok"]);
    EXPECT_EQ(saved("PlayerMoney"), 200);
}

TEST_F(AdsFlow, AProfileIsSavedByWatchingAVideo) {
    serve({"rewarded"});
    open("Menu-c#");
    ASSERT_TRUE(press("OpenProfile"));
    press("profilePanelNameInput");
    for (int i = 0; i < 10; ++i) send({{"cmd", "key"}, {"key", "backspace"}, {"action", "tap"}});
    send({{"cmd", "type"}, {"text", "Robin"}});
    frames(2);
    ASSERT_TRUE(press("VideoDonePress"));
    EXPECT_TRUE(ads()["freerename"]);
    EXPECT_FALSE(exists("ProfileName"));
    ASSERT_TRUE(ads({{"action", "complete"}})["ok"]);
    EXPECT_EQ(send({{"cmd", "prefs_get"}, {"key", "ProfileName"}})["string"], "Robin");
    EXPECT_EQ(text("mainName"), "Robin");
    EXPECT_FALSE(visible("ProfilePanel"));
    EXPECT_FALSE(ads()["freerename"]);
}

TEST_F(AdsFlow, AVideoPaysTheScreenThatAskedForItWhateverAnEarlierVideoLeftBehind) {
    serve({"rewarded"});
    set("PlayerMoney", 5);
    open("BuyCoinPack-c#");
    ASSERT_TRUE(press("FreecashVideoReward"));
    seconds(1);
    ASSERT_TRUE(press("closeAdvert"));  // closed early: its coins flag stays set
    ASSERT_TRUE(ads()["freeCoinsButtonPressed"]);
    open("Menu-c#");
    ASSERT_TRUE(press("OpenProfile"));
    press("profilePanelNameInput");
    send({{"cmd", "type"}, {"text", "Robin"}});
    frames(2);
    ASSERT_TRUE(press("VideoDonePress"));
    EXPECT_FALSE(ads()["freeCoinsButtonPressed"]);
    ASSERT_TRUE(ads({{"action", "complete"}})["ok"]);
    EXPECT_EQ(send({{"cmd", "prefs_get"}, {"key", "ProfileName"}})["string"], "Robin");
    EXPECT_FALSE(visible("ProfilePanel"));
    EXPECT_FALSE(ads()["freerename"]);
    EXPECT_EQ(saved("PlayerMoney"), 5);
}

// Bad requests are refused with a reason, and change nothing.
struct BadAds {
    const char* name;
    Json command;
    const char* error;
};

void PrintTo(const BadAds& c, std::ostream* os) {
    *os << c.name;
}

class AdsCommand : public AdsFlow, public ::testing::WithParamInterface<BadAds> {};

TEST_P(AdsCommand, RefusesBadFieldsAndChangesNothing) {
    Json command = GetParam().command;
    command["cmd"] = "ads";
    if (!command.contains("delay")) command["delay"] = 3;  // a good field is not applied either
    Json answer = send(command);
    EXPECT_FALSE(answer["ok"]);
    EXPECT_NE(answer["error"].get<std::string>().find(GetParam().error), std::string::npos)
        << answer["error"];
    serve({"interstitial"});
    open("Menu-c#");
    seconds(0.4);
    EXPECT_EQ(format("interstitial"), "ready");  // loads still take the default half second
    EXPECT_EQ(format("appOpen"), "none");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AdsCommand,
    ::testing::Values(
        BadAds{"UnknownFormat",
               {{"fill", {{"popup", true}, {"appOpen", true}}}},
               "unknown format \"popup\""},
        BadAds{"NotABool", {{"fill", {{"appOpen", 1}}}}, "must be true or false"},
        BadAds{"FillNotAnObject", {{"fill", true}}, "must be an object"},
        BadAds{"NegativeDelay", {{"delay", -1}, {"fill", {{"appOpen", true}}}}, "\"delay\""},
        BadAds{"UnknownAction",
               {{"action", "dismiss"}, {"fill", {{"appOpen", true}}}},
               "must be one of"},
        BadAds{"NothingToClose",
               {{"action", "close"}, {"fill", {{"appOpen", true}}}},
               "no advert is on screen"},
        BadAds{"NoFormToAnswer", {{"action", "consent"}}, "no consent form is on screen"}),
    [](const auto& info) { return std::string(info.param.name); });

// The consent form, across restarts of the program on one store.
class ConsentJourney : public ::testing::Test {
  protected:
    testing_support::TempDir temp{"tf-consent-flow"};
    std::string store = (temp / "prefs.sqlite").string();
    std::optional<DriverSession> game;

    void launch() {
        game.reset();
        game.emplace(5, store);
        // This desktop is the consent test device, as a window run is.
        game->send({{"cmd", "ads"}, {"testDevice", true}});
        game->engine.scenes().load(0);
        game->seconds(1.5);  // the service has answered and the form has loaded
    }
    Json ads() { return game->send({{"cmd", "ads"}}); }
};

TEST_F(ConsentJourney, IsAskedOnTheFirstRunAndNotAgainOnceAnswered) {
    launch();
    EXPECT_EQ(ads()["consent"], "required");
    ASSERT_TRUE(ads()["consentFormShowing"]);
    ASSERT_TRUE(game->press("declineConsent"));
    EXPECT_EQ(ads()["consent"], "obtained");
    EXPECT_FALSE(ads()["consentFormShowing"]);
    EXPECT_TRUE(game->reach("Menu-c#", 8));

    launch();
    EXPECT_EQ(ads()["consent"], "obtained");
    EXPECT_FALSE(ads()["consentFormShowing"]);
    EXPECT_EQ(game->saved("sdk.consent.personalised", -1), 0);  // the choice kept beside it
}

TEST_F(ConsentJourney, NoAdvertIsAskedForBeforeTheAnswerAndADeclineGetsPlainOnes) {
    launch();
    game->send({{"cmd", "ads"}, {"fill", {{"appOpen", true}, {"banner", true}}}});
    game->seconds(10);  // well past the loading bar
    EXPECT_EQ(game->scene(), "Loading") << "the loading screen waits for the answer";
    for (const char* f : {"appOpen", "banner", "interstitial", "rewarded"})
        EXPECT_EQ(ads()["formats"][f], "none") << f << " asked for before the answer";
    ASSERT_TRUE(game->press("declineConsent"));
    game->seconds(2);
    EXPECT_EQ(ads()["formats"]["appOpen"], "showing") << "the loading screen's advert, after all";
    EXPECT_EQ(ads()["personalisedAds"]["first"], false);
    game->seconds(3.2);  // until it can be closed
    ASSERT_TRUE(game->press("closeAdvert"));
    EXPECT_TRUE(game->reach("Menu-c#", 2));
}

}  // namespace
