// The settings panel: vibration felt at a flick and a goal and silenced by its switch,
// reduced motion resting what slides and beats, the privacy choices offered only where the
// consent service asks and their new answer handed to both networks.
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

// Works the settings panel through driver commands: a test loads the menu, opens the panel,
// presses a switch, then reads the result back from the saved values, the labels, the state and
// the list of rumbles. Each test keeps one session throughout, so a switch saved in the panel
// still holds in the scenes loaded after it, and rumbles pile up across matches. The panel can be
// opened only once the menu has loaded.
class SettingsFlow : public testing_support::DriverFixture {
  protected:
    SettingsFlow() : DriverFixture(5) {}

    // A test may read a button's resting place straight after this, so the 40 frames must outlast
    // the slide-in.
    void menu() {
        send({{"cmd", "load"}, {"scene", "Menu-c#"}});
        frames(40);
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void openSettings() {
        ASSERT_TRUE(press("OpenSettings"));
        frames(12);
        ASSERT_TRUE(state()["settingsOpen"]);
    }
    // Asks from 0 each time, so the list covers the whole test and later checks compare with an
    // earlier size.
    Json rumbles() { return send({{"cmd", "rumbles"}, {"since", 0}})["rumbles"]; }
    // The length tells the kinds apart: 40 ms for a flick, 350 ms for a goal.
    int rumblesOf(int milliseconds) {
        int n = 0;
        for (const Json& r : rumbles()) n += r["milliseconds"] == milliseconds;
        return n;
    }
    // A flick and a goal in a match against the CPU.
    void flickAndScore() {
        send({{"cmd", "load"}, {"scene", "Game-c#"}});
        frames(90);
        send(flickAtBallCommand("Player"));
        seconds(1);
        score(1);
    }
    Json rect(const std::string& name) { return element(name)["rect"]; }
};

TEST_F(SettingsFlow, AFlickTapsAndAGoalShakesUntilVibrationIsSwitchedOff) {
    flickAndScore();
    EXPECT_EQ(rumblesOf(40), 1) << "the flick's release";
    EXPECT_EQ(rumblesOf(350), 1) << "the goal";
    // Must come before the first press of the switch, which writes the key.
    EXPECT_FALSE(exists("Vibration")) << "on by default, saved only when switched";

    menu();
    openSettings();
    EXPECT_EQ(text("VibrationState"), "On");
    ASSERT_TRUE(press("SetVibration"));
    EXPECT_EQ(saved("Vibration"), 0);
    EXPECT_EQ(text("VibrationState"), "Off") << "said in words, not by colour alone";
    // Counted once the switch is off: the second flick and goal must add nothing, and switching on
    // again exactly one.
    size_t before = rumbles().size();
    flickAndScore();
    EXPECT_EQ(rumbles().size(), before) << "switched off, nothing shakes";

    menu();
    openSettings();
    ASSERT_TRUE(press("SetVibration"));
    EXPECT_EQ(saved("Vibration"), 1);
    EXPECT_EQ(rumbles().size(), before + 1) << "switched on, the player feels it";
}

TEST_F(SettingsFlow, ReducedMotionRestsWhatSlidesBeatsAndCounts) {
    // At rest the row lies where it ends its slide; by default it is still on its way in.
    menu();
    Json resting = rect("LoadTwoPlayersMode");
    send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    // The same load and the same three frames are used again below, so the saved switch alone
    // explains a different position.
    frames(3);
    EXPECT_NE(rect("LoadTwoPlayersMode"), resting) << "by default the row slides in";

    openSettings();
    ASSERT_TRUE(press("SetReduceMotion"));
    EXPECT_EQ(saved("ReduceMotion"), 1);
    EXPECT_EQ(text("ReduceMotionState"), "On");
    send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    frames(3);
    EXPECT_EQ(rect("LoadTwoPlayersMode"), resting) << "no slide: it stands where it rests";
    Json laidOut = rect("LoadSinglePlayerMode")[2];
    // Twelve looks, five frames apart, span 60 frames; a single look could fall between two beats
    // and miss them.
    for (int i = 0; i < 12; ++i) {
        frames(5);
        EXPECT_EQ(rect("LoadSinglePlayerMode")[2], laidOut) << "no beat: it keeps its width";
    }
    // A balance that changes shows its new value at once, with no coins in flight.
    set("PlayerMoney", 500);
    frames(2);
    Json s = state();
    EXPECT_EQ(s["coinsShown"], 500);
    EXPECT_FALSE(s["coinsCounting"]);
}

TEST_F(SettingsFlow, PrivacyChoicesShowOnlyWhereAskedAndTheNewAnswerReachesBothNetworks) {
    menu();
    openSettings();
    EXPECT_FALSE(visible("OpenPrivacyOptions")) << "the service asks for no privacy entry";

    // The panel is closed and opened again before the entry is looked for, so an open panel need
    // not pick up the change.
    send({{"cmd", "ads"}, {"privacyOptions", true}, {"testDevice", true}});
    ASSERT_TRUE(press("CloseSettings"));
    frames(12);
    openSettings();
    ASSERT_TRUE(visible("OpenPrivacyOptions"));
    ASSERT_TRUE(press("OpenPrivacyOptions"));
    frames(5);
    Json ads = send({{"cmd", "ads"}});
    ASSERT_TRUE(ads["consentFormShowing"]);
    EXPECT_EQ(send({{"cmd", "key"}, {"key", "back"}, {"action", "tap"}})["ok"], true);
    EXPECT_TRUE(state()["settingsOpen"]) << "the back key does not close the panel behind the form";

    struct Answer {
        const char* action;
        bool personalised;
    };
    // The first round answers the form left open above; the second finds none showing and opens it
    // again. Declining first means that consent has to replace an answer already saved.
    for (Answer a : {Answer{"decline", false}, Answer{"consent", true}}) {
        SCOPED_TRACE(a.action);
        if (!send({{"cmd", "ads"}})["consentFormShowing"]) {
            ASSERT_TRUE(press("OpenPrivacyOptions"));
            frames(5);
        }
        ads = send({{"cmd", "ads"}, {"action", a.action}});
        frames(3);
        ads = send({{"cmd", "ads"}});
        EXPECT_EQ(ads["consent"], "obtained");
        EXPECT_EQ(ads["personalisedAds"]["first"], a.personalised);
        EXPECT_EQ(ads["personalisedAds"]["second"], a.personalised);
        // With -1 as the fallback, a key never written matches neither answer.
        EXPECT_EQ(saved("sdk.consent.personalised", -1), a.personalised ? 1 : 0);
    }
    // Whatever the answer, the game plays on.
    ASSERT_TRUE(press("CloseSettings"));
    frames(12);
    go("LoadSinglePlayerMode", "Config-c#");
}

TEST_F(SettingsFlow, ABadSavedSwitchReadsAsItsDefaultWithAnErrorLine) {
    struct Case {
        const char* key;
        int value;
        const char* stateKey;
        bool reads;
    };
    // Neither value is 0, so a plain non-zero test would read ReduceMotion as on; false shows that
    // the default was taken. The lowest int is written as a subtraction because 2147483648 does
    // not fit an int.
    const Case cases[] = {
        {"Vibration", 7, "vibration", true},
        {"ReduceMotion", -2147483647 - 1, "reduceMotion", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        set(c.key, c.value);
        menu();
        EXPECT_EQ(state()[c.stateKey], c.reads);
        EXPECT_TRUE(
            logged(std::string("The saved \"") + c.key + "\" " + std::to_string(c.value), "error"));
    }
}

}  // namespace
