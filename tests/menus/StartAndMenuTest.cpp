// The loading screen, the main menu's modes and settings, and the profile panel, in the real
// scenes through the driver.
#include "engine/Scenes.h"
#include "engine/System.h"
#include "flows/DriverFixture.h"
#include "shell/MatchModes.h"

using Json = nlohmann::json;

namespace {

class Front : public testing_support::DriverFixture {
  protected:
    Front() : DriverFixture(21) {}
    // Settings have to be stored before this call when a test wants the menu to start with them.
    void menu() {
        send({{"cmd", "load"}, {"scene", "Menu-c#"}});
        frames(30);  // the buttons have slid in
    }
};

// Label and progress are read in the same frame, so they must agree exactly. The fraction is cut,
// not rounded: 0.999 gives 99%, and only a full 1 gives 100%.
TEST_F(Front, TheLoadingBarCountsWholePercentsToAHundredThenTheMenuOpens) {
    engine.scenes().load(0);
    frames(1);
    ASSERT_EQ(scene(), "Loading");
    std::string last;
    // The limit of 480 frames, eight seconds, ends the loop if the menu never opens; the scene
    // check below then fails.
    for (int i = 0; i < 8 * 60 && scene() == "Loading"; ++i) {
        float lerp = state()["lerpAmount"];
        std::string label = text("percentageText");
        EXPECT_EQ(label, "LOADING - " + std::to_string(static_cast<int>(lerp * 100)) + "%");
        // Keeps the last label that had text, so that it can still be checked after the loading
        // scene has gone.
        if (!label.empty()) last = label;
        frames(1);
    }
    EXPECT_EQ(last, "LOADING - 100%");
    EXPECT_EQ(scene(), "Menu-c#");
    EXPECT_EQ(send({{"cmd", "scene"}})["index"], 1);
}

// The four flags and the game mode are all plain ints filled by position, so the rows of the table
// below must keep exactly this order.
struct ModeCase {
    const char* button;
    int gameMode, league, crazy, tournament, penalty;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.button;
}

class ModeButtons : public Front, public ::testing::WithParamInterface<ModeCase> {};

// All five keys are read straight after the press, before the scene changes. The default of -1
// makes a missing key fail where a 0 is expected, so a mode has to clear the other modes' flags
// and not merely set its own.
TEST_P(ModeButtons, WriteTheFiveModeKeysAndOpenSetupHalfASecondLater) {
    const ModeCase& m = GetParam();
    menu();
    ASSERT_TRUE(press(m.button));
    EXPECT_EQ(saved("GameMode", -1), m.gameMode);
    EXPECT_EQ(saved("IsLeague", -1), m.league);
    EXPECT_EQ(saved("IsCrazyMode", -1), m.crazy);
    EXPECT_EQ(saved("IsTournament", -1), m.tournament);
    EXPECT_EQ(saved("IsPenalty", -1), m.penalty);
    frames(29);  // half a second after the click the scene is asked for...
    EXPECT_EQ(scene(), "Menu-c#");
    frames(2);  // ...and it opens at the start of the next frame
    EXPECT_EQ(scene(), "Config-c#");
}

INSTANTIATE_TEST_SUITE_P(Menu, ModeButtons,
                         ::testing::Values(ModeCase{"LoadSinglePlayerMode", 0, 1, 0, 0, 0},
                                           ModeCase{"LoadTwoPlayersMode", 1, 0, 0, 0, 0},
                                           ModeCase{"LoadTournamentMode", 0, 0, 0, 1, 0},
                                           ModeCase{"LoadPenaltyKicksMode", 0, 0, 0, 0, 1},
                                           ModeCase{"LoadCrazyMode", 0, 0, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.button); });

// The row of modes is drawn from the table of modes: a button for each that has one, left to
// right in the table's order.
TEST_F(Front, TheRowOfModesHasAButtonForEachModeInTheTablesOrder) {
    menu();
    // Starts below zero so that a first button at the very left edge, x = 0, still counts as
    // further right.
    float lastX = -1;
    for (const game::ModeRow& m : game::kModes) {
        // A mode with a null button is not offered in this row and is passed over.
        if (!m.menuButton) continue;
        SCOPED_TRACE(m.menuButton);
        ASSERT_TRUE(visible(m.menuButton));
        Json e = element(m.menuButton);
        EXPECT_EQ(e["text"], m.menuCaption);
        EXPECT_GT(e["rect"][0].get<float>(), lastX);
        lastX = e["rect"][0];
    }
}

// The second press comes before the first one's half-second wait is over. The keys must be those
// of crazy mode alone: "GameMode" goes back from 1 to 0, and setup opens with one team selector.
TEST_F(Front, TheLaterOfTwoQuickPressesDecidesTheMode) {
    menu();
    press("LoadTwoPlayersMode");
    press("LoadCrazyMode");
    ASSERT_TRUE(reach("Config-c#", 1));
    EXPECT_EQ(saved("GameMode"), 0);
    EXPECT_EQ(saved("IsCrazyMode"), 1);
    EXPECT_TRUE(visible("p1TeamSel"));
    EXPECT_FALSE(visible("p2TeamSel"));  // crazy mode has one human side
}

// For sound and music a stored 1 means off, so the volume is 0 and marker 1 shows. For graphics
// the number is the level itself.
TEST_F(Front, TheMenuShowsBalanceWinsAndTheSavedSettings) {
    set("PlayerMoney", 1234);
    set("PlayerWins", 7);
    set("Volindex", 1);
    set("Musicindex", 1);
    set("graphicsindex", 1);
    menu();
    EXPECT_EQ(text("playerMoney"), "1234");
    EXPECT_EQ(text("playerWins"), "7");
    EXPECT_EQ(send({{"cmd", "timescale"}})["volume"], 0);
    Json s = state();
    EXPECT_EQ(s["graphicsindex"], 1);
    EXPECT_FALSE(s["soundOn"]);
    EXPECT_FALSE(s["musicOn"]);
    EXPECT_FALSE(visible("VolSelected-0"));
    EXPECT_TRUE(visible("VolSelected-1"));
    EXPECT_TRUE(visible("GraSelected-1"));
    EXPECT_FALSE(visible("GraSelected-2"));
}

// With nothing stored, sound and music start on. Each press flips the key between 0 and 1 and
// moves the marker to the same number, with the sound volume going the opposite way: 1 for key 0
// and 0 for key 1.
TEST_F(Front, EachSettingTogglesItsKeyVolumeAndMarker) {
    menu();
    ASSERT_TRUE(press("SetVolume"));
    EXPECT_EQ(saved("Volindex"), 1);
    EXPECT_EQ(send({{"cmd", "timescale"}})["volume"], 0);
    EXPECT_TRUE(visible("VolSelected-1"));
    press("SetVolume");
    EXPECT_EQ(saved("Volindex"), 0);
    EXPECT_EQ(send({{"cmd", "timescale"}})["volume"], 1);
    EXPECT_TRUE(visible("VolSelected-0"));

    press("SetMusic");
    EXPECT_EQ(saved("Musicindex"), 1);
    EXPECT_FALSE(state()["musicOn"]);
    EXPECT_TRUE(visible("MusicSelected-1"));
    press("SetMusic");  // twice returns to the first state, writing each time
    EXPECT_EQ(saved("Musicindex"), 0);
    EXPECT_TRUE(state()["musicOn"]);

    // Graphics does not toggle: the number at the end of the button's name is the level it sets,
    // and the marker leaves level 2, where it stood.
    press("GraphicsFunction-0");
    EXPECT_EQ(saved("graphicsindex"), 0);
    EXPECT_EQ(state()["graphicsindex"], 0);
    EXPECT_TRUE(visible("GraSelected-0"));
    EXPECT_FALSE(visible("GraSelected-2"));
    EXPECT_TRUE(logged("Graphics quality set to: Low"));
}

// The stored 99 is no valid level, so the level stays at 2, and the error line names both the key
// and the bad value.
TEST_F(Front, ADamagedGraphicsLevelKeepsTheDevicesOwnWithAnErrorLine) {
    set("graphicsindex", 99);
    menu();
    EXPECT_EQ(state()["graphicsindex"], 2);
    EXPECT_TRUE(logged("\"graphicsindex\" 99", "error"));
    EXPECT_TRUE(visible("GraSelected-2"));
}

// The engine keeps a list of the addresses it was asked to open, so the test can count them. Its
// size is asserted first, because the next line reads entry 0.
TEST_F(Front, TheLinkOpensTheWebsiteOnlyWithANetwork) {
    menu();
    press("Openlink");
    ASSERT_EQ(engine.system().openedURLs().size(), 1u);
    // rfind with position 0 can match only at the start of the string, so this checks the prefix.
    EXPECT_EQ(engine.system().openedURLs()[0].rfind("https://", 0), 0u);
    engine.system().setInternetReachable(false);
    press("Openlink");
    EXPECT_EQ(engine.system().openedURLs().size(), 1u);  // no network, no link
}

class Profile : public Front {
  protected:
    // A failed ASSERT leaves only this helper, and the calling test runs on from there.
    void open() {
        menu();
        ASSERT_TRUE(press("OpenProfile"));
        ASSERT_TRUE(visible("ProfilePanel"));
    }
    // The press gives the field the focus. Twenty backspaces are more than the 16 characters it
    // can hold, so it is empty before the new name is typed, whatever it showed.
    void typeName(const std::string& name) {
        press("profilePanelNameInput");
        for (int i = 0; i < 20; ++i)
            send({{"cmd", "key"}, {"key", "backspace"}, {"action", "tap"}});
        send({{"cmd", "type"}, {"text", name}});
        frames(2);
    }
};

TEST_F(Profile, ANameNeedsThreeCharactersBeforeItCanBeSaved) {
    open();
    typeName("Al");
    EXPECT_FALSE(visible("PriceDonePress"));
    typeName("Alé");  // three characters, four bytes
    EXPECT_TRUE(visible("PriceDonePress"));
    EXPECT_FALSE(visible("VideoDonePress"));  // no reward video is loaded
}

// The boundary case: 50 coins are just enough and leave 0. The name, the avatar and the balance
// are stored together, the menu shows the new values, and the panel closes.
TEST_F(Profile, SavingCostsExactlyFiftyCoins) {
    set("PlayerMoney", 50);
    open();
    typeName("Robin");
    press("SelectAvatar-3");
    EXPECT_EQ(state()["selectedAvatarIndex"], 3);
    ASSERT_TRUE(press("PriceDonePress"));
    EXPECT_EQ(saved("PlayerMoney"), 0);
    EXPECT_EQ(text("playerMoney"), "0");
    EXPECT_EQ(send({{"cmd", "prefs_get"}, {"key", "ProfileName"}})["string"], "Robin");
    EXPECT_EQ(saved("ProfileAvatarIndex"), 3);
    EXPECT_EQ(text("mainName"), "Robin");
    EXPECT_FALSE(visible("ProfilePanel"));
    EXPECT_EQ(plays("unlock"), 1u);
}

// One coin less and nothing may change: no name is stored, the balance stays at 49, and the panel
// remains open with the error clip played once.
TEST_F(Profile, FortyNineCoinsSaveNothing) {
    set("PlayerMoney", 49);
    open();
    typeName("Robin");
    press("PriceDonePress");
    EXPECT_EQ(saved("PlayerMoney"), 49);
    EXPECT_FALSE(exists("ProfileName"));
    EXPECT_TRUE(visible("ProfilePanel"));
    EXPECT_EQ(plays("error"), 1u);
}

// The saved name has 20 characters and the field shows the first 16. As nobody typed, saving must
// keep the stored name and not the shortened text on show.
TEST_F(Profile, ALongSavedNameLeftUntouchedIsSavedWhole) {
    set("PlayerMoney", 50);
    send({{"cmd", "prefs_set"}, {"key", "ProfileName"}, {"string", "Maximilian-Alexander"}});
    open();
    EXPECT_EQ(text("profilePanelNameInput"), "Maximilian-Alexa");  // the field holds 16
    press("SelectAvatar-2");                                       // only a new face
    ASSERT_TRUE(press("PriceDonePress"));
    EXPECT_EQ(send({{"cmd", "prefs_get"}, {"key", "ProfileName"}})["string"],
              "Maximilian-Alexander");
    EXPECT_EQ(saved("ProfileAvatarIndex"), 2);
}

// No backspaces are sent here, unlike in typeName: the first key typed must clear the old text,
// giving "Kim" and not "PlayerKim".
TEST_F(Profile, TheFirstLetterTypedReplacesTheNameTheFieldShows) {
    set("PlayerMoney", 50);
    open();
    EXPECT_EQ(text("profilePanelNameInput"), "Player");
    press("profilePanelNameInput");
    send({{"cmd", "type"}, {"text", "Kim"}});
    frames(2);
    ASSERT_TRUE(press("PriceDonePress"));
    EXPECT_EQ(send({{"cmd", "prefs_get"}, {"key", "ProfileName"}})["string"], "Kim");
}

// An index of 99 falls back to avatar 0 with an error line that names the key and the value.
TEST_F(Profile, ASavedAvatarOutsideTheListShowsTheFirst) {
    set("ProfileAvatarIndex", 99);
    open();
    EXPECT_EQ(state()["selectedAvatarIndex"], 0);
    EXPECT_TRUE(logged("\"ProfileAvatarIndex\" 99", "error"));
    press("SelectAvatar-42");  // no such button: nothing changes
    EXPECT_EQ(state()["selectedAvatarIndex"], 0);
}

}  // namespace
