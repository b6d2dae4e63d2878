// Match setup and the CPU name shuffle, in the real scenes through the driver.
#include <set>

#include "engine/GameObject.h"
#include "flows/DriverFixture.h"
#include "menus/AIName.h"
#include "shell/MatchRules.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

using Json = nlohmann::json;

namespace {

class Setup : public testing_support::DriverFixture {
  protected:
    Setup() : DriverFixture(17) {}
    // The keys are written before the scene loads, so the setup screen finds them when it starts.
    // Without a modeKey no mode flag is touched, which is how the two-player cases open it.
    void open(int gameMode, const char* modeKey = nullptr) {
        set("GameMode", gameMode);
        if (modeKey) set(modeKey, 1);
        send({{"cmd", "load"}, {"scene", "Config-c#"}});
        frames(30);  // the start button has slid in
    }
    int counter(const char* name) { return state()[name]; }
};

// One selector of the setup screen: the state field that holds its index, its two buttons, and the
// highest index it can reach.
struct WrapCase {
    const char* counter;
    const char* previous;
    const char* next;
    int last;
};

// GoogleTest finds this by its name and argument type and uses it to print a failing case; without
// it the struct would be shown as raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.counter;
}

class Wraps : public Setup, public ::testing::WithParamInterface<WrapCase> {};

// The counters start at 0, so the last index is one less than the number of entries.
constexpr int kLastTeam = game::TeamsManager::teamCount - 1;
constexpr int kLastFormation = game::FormationManager::formations - 1;
constexpr int kLastLength = static_cast<int>(game::rules::matchLengths.size()) - 1;

TEST_P(Wraps, PreviousOnTheFirstGivesTheLastAndNextOnTheLastTheFirst) {
    open(1);  // two players: every selector shows
    const WrapCase& c = GetParam();
    // From the first choice (side 2's team starts on another one).
    for (int i = 0; i < 60 && counter(c.counter) != 0; ++i) press(c.previous);
    // The loop above gives up after 60 presses, so a selector that never comes to 0 fails here
    // instead of hanging the test.
    ASSERT_EQ(counter(c.counter), 0);
    ASSERT_TRUE(press(c.previous));
    EXPECT_EQ(counter(c.counter), c.last);
    ASSERT_TRUE(press(c.next));
    EXPECT_EQ(counter(c.counter), 0);
    // A further step from 0 must give 1, which shows that the wrap left the counter in its normal
    // sequence.
    press(c.next);
    EXPECT_EQ(counter(c.counter), 1);
}

// Each counter's name also becomes the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Counters, Wraps,
    ::testing::Values(
        WrapCase{"p1TeamCounter", "ButtonP1TeamPrevious", "ButtonP1TeamNext", kLastTeam},
        WrapCase{"p2TeamCounter", "ButtonP2TeamPrevious", "ButtonP2TeamNext", kLastTeam},
        WrapCase{"p1FormationCounter", "ButtonP1FormationPrevious", "ButtonP1FormationNext",
                 kLastFormation},
        WrapCase{"p2FormationCounter", "ButtonP2FormationPrevious", "ButtonP2FormationNext",
                 kLastFormation},
        WrapCase{"timeCounter", "ButtonDurationPrevious", "ButtonDurationNext", kLastLength},
        WrapCase{"selectedFieldIndex", "ButtonFieldPrevious", "ButtonFieldNext", 3}),
    [](const auto& info) { return std::string(info.param.counter); });

// Walks through free and locked choices on both sides. One locked choice on either side is enough
// to hold the start button, and moving on to a free one releases it.
TEST_F(Setup, LockedChoicesShowTheirLockAndHoldTheStartButton) {
    open(1);
    EXPECT_TRUE(state()["startInteractable"]);  // team 0 and formation 0 are free
    press("ButtonP2FormationNext");             // formation 1 is for sale
    EXPECT_TRUE(visible("p2FormationLock"));
    // The lock is checked straight after the press, but the start button only after another frame
    // has run.
    frames(1);
    EXPECT_FALSE(state()["startInteractable"]);
    press("ButtonP2FormationPrevious");
    press("ButtonP1TeamNext");  // team 1 is for sale
    EXPECT_TRUE(visible("p1TeamLock"));
    frames(1);
    EXPECT_FALSE(state()["startInteractable"]);
    press("ButtonP1TeamNext");  // team 2 is free
    frames(1);
    EXPECT_TRUE(state()["startInteractable"]);
}

// A purchase is stored under a key ending in the item's index. Team 1 is one press from team 0,
// and formation 3 is three presses from formation 0, so both selectors land on the bought entries.
TEST_F(Setup, BoughtTeamsAndFormationsCarryNoLock) {
    set("shopTeam-1", 1);  // the old way of buying
    set("shopItem-3", 1);  // formation 3 from the shop
    open(1);
    press("ButtonP1TeamNext");
    EXPECT_FALSE(visible("p1TeamLock"));
    EXPECT_TRUE(logged("Player has already purchased this team!"));
    for (int i = 0; i < 3; ++i) press("ButtonP1FormationNext");
    EXPECT_FALSE(visible("p1FormationLock"));
}

// Side 2 starts on the first team after side 1's that it may pick, so the same flag never
// faces itself unless the players choose it.
TEST_F(Setup, TwoPlayersStartOnDifferentOpenTeams) {
    open(1);
    EXPECT_EQ(counter("p1TeamCounter"), 0);
    EXPECT_NE(counter("p2TeamCounter"), 0);
    EXPECT_FALSE(visible("p2TeamLock"));
    EXPECT_NE(text("p2TeamName"), text("p1TeamName"));
}

// The chosen team goes to both "Player2Flag" and "OpponentFlag", and the duration and field are
// saved as indexes: one press on from 0 gives 1.
TEST_F(Setup, TwoPlayersWriteEveryKeyAndGoStraightToTheMatch) {
    open(1);
    press("ButtonP2TeamNext");  // on from the team side 2 starts on, to an open one
    for (int i = 0; i < 60 && visible("p2TeamLock"); ++i) press("ButtonP2TeamNext");
    // Read before the start press, because the state belongs to the scene that is showing and the
    // press leaves this one.
    int chosen = counter("p2TeamCounter");
    press("ButtonDurationNext");
    press("ButtonFieldNext");
    press("ButtonStartGame");
    frames(1);
    EXPECT_EQ(scene(), "Game-c#");
    EXPECT_EQ(saved("Player2Flag"), chosen);
    EXPECT_EQ(saved("OpponentFlag"), chosen);
    EXPECT_EQ(saved("GameTime"), 1);
    EXPECT_EQ(saved("GameField"), 1);
    // The default of -1 tells a formation saved as 0 from a key that was never written.
    EXPECT_EQ(saved("PlayerFormation", -1), 0);
}

// One mode and where its start button must lead. A null modeKey sets no flag, and a null line
// means that no CPU team is drawn on this screen.
struct NextCase {
    const char* name;
    int gameMode;
    const char* modeKey;
    const char* scene;
    const char* line;  // logged when the CPU team is drawn
};

void PrintTo(const NextCase& c, std::ostream* os) {
    *os << c.name;
}

class NextScenes : public Setup, public ::testing::WithParamInterface<NextCase> {};

// Only game mode 1 shows the second team selector; the others use the single-player label and hide
// the duration. Where a CPU team is drawn, the logged number, "Player2Flag" and "OpponentFlag"
// must all agree.
TEST_P(NextScenes, FollowTheModeAndDrawTheCpuTeamWhereItHasOne) {
    const NextCase& c = GetParam();
    open(c.gameMode, c.modeKey);
    EXPECT_EQ(visible("p2TeamSel"), c.gameMode == 1);
    if (c.gameMode != 1) {
        EXPECT_EQ(text("p1LabelText"), "Select your team");
        EXPECT_FALSE(visible("timeSel"));
    }
    press("ButtonStartGame");
    frames(1);
    EXPECT_EQ(scene(), c.scene);
    if (c.line) {
        EXPECT_TRUE(logged(c.line));
        EXPECT_TRUE(logged("Opponent team set to " + std::to_string(saved("Player2Flag"))));
        EXPECT_EQ(saved("OpponentFlag"), saved("Player2Flag"));
    } else {
        EXPECT_FALSE(logged("Opponent team set to"));
    }
}

// Scene names are compared letter for letter, so "PLayerShuffle" has to keep its unusual capitals.
INSTANTIATE_TEST_SUITE_P(
    Modes, NextScenes,
    ::testing::Values(NextCase{"SinglePlayer", 0, "IsLeague", "PLayerShuffle",
                               "Single PlayerSelected"},
                      NextCase{"Penalty", 0, "IsPenalty", "Penalty-c#", "Penalty PlayerSelected"},
                      NextCase{"Crazy", 0, "IsCrazyMode", "Game-c#", "CrazyMode PlayerSelected"},
                      NextCase{"Tournament", 0, "IsTournament", "Tournament-c#", nullptr},
                      NextCase{"TwoPlayers", 1, nullptr, "Game-c#", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored stage of 1 sends the league setup on to the bracket. "IsLeague" is then cleared and
// game mode 1 opened with the same stage still stored, and this time the setup screen stays.
TEST_F(Setup, ATournamentUnderWayIsResumedFromEveryModeButTwoPlayers) {
    set("TorunamentLevel", 1);
    open(0, "IsLeague");
    frames(1);
    EXPECT_EQ(scene(), "Tournament-c#");
    set("IsLeague", 0);
    open(1);
    frames(1);
    EXPECT_EQ(scene(), "Config-c#");
}

// The first visit moves to team 1 and leaves by the back button; the next one must start at 0
// again. The escape key is tried as the second way out to the menu.
TEST_F(Setup, EveryVisitStartsAtTheFirstEntries) {
    open(1);
    press("ButtonP1TeamNext");
    press("ButtonBack");
    frames(1);
    EXPECT_EQ(scene(), "Menu-c#");
    open(1);
    EXPECT_EQ(counter("p1TeamCounter"), 0);
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    frames(1);
    EXPECT_EQ(scene(), "Menu-c#");
}

class Shuffle : public testing_support::DriverFixture {
  protected:
    Shuffle() : DriverFixture(29) {}
    void open() {
        send({{"cmd", "load"}, {"scene", "PLayerShuffle"}});
        frames(1);
    }
};

// Watches the name for 420 frames, seven seconds, and notes each frame in which it changed. The
// gaps between those frame numbers give the speed of the shuffle.
TEST_F(Shuffle, NamesChangeSlowlyAtTheEndsAndFastInTheMiddle) {
    open();
    std::vector<int> changes;
    std::string last = text("aiName");
    for (int f = 1; f <= 7 * 60; ++f) {
        frames(1);
        std::string now = text("aiName");
        if (now != last) changes.push_back(f);
        last = now;
    }
    ASSERT_GT(changes.size(), 20u);
    EXPECT_NEAR(changes[0], 30, 2);  // the first after half a second, not at once
    int early = changes[1] - changes[0];
    // The frame numbers are collected in ascending order, which the binary search needs. Frame 210
    // is the middle of the 420, where the gap between two changes should be shortest.
    auto middle = std::lower_bound(changes.begin(), changes.end(), 210);
    int fast = *(middle + 1) - *middle;
    EXPECT_GE(early, 20);
    // At 60 frames a second 0.06 s is about 3.6 frames, so a limit of 6 leaves room for rounding
    // to whole frames.
    EXPECT_LE(fast, 6);  // about 0.06 s
    EXPECT_TRUE(state()["shuffling"]);
}

// The name is read at 7.2 seconds and again from the store a second later. Both must match, so the
// name on screen may not change once more as the shuffle ends.
TEST_F(Shuffle, TheNameLastShownIsSavedAndTheLeaguesFollow) {
    open();
    EXPECT_EQ(text("playerName"), "Player");
    seconds(7.2);
    std::string shown = text("aiName");
    seconds(1);
    EXPECT_FALSE(state()["shuffling"]);
    std::string saved = send({{"cmd", "prefs_get"}, {"key", "aiName"}})["string"];
    EXPECT_EQ(saved, shown);
    EXPECT_EQ(saved, state()["lastTransientName"]);
    // Holds every first name joined to every last name by a space; the saved name has to be one of
    // these pairs.
    std::set<std::string> combinations;
    for (const char* f : game::AIName::firstNames)
        for (const char* l : game::AIName::lastNames) combinations.insert(std::string(f) + " " + l);
    EXPECT_EQ(combinations.count(saved), 1u);
    // The local string named saved hides the fixture's method of that name, hence this->. Valid
    // avatar indexes run from 0 to 7.
    EXPECT_GE(this->saved("aiAvatarIndex"), 0);
    EXPECT_LT(this->saved("aiAvatarIndex"), 8);
    ASSERT_TRUE(reach("Leagues", 3.5));
}

// Starts another shuffle by hand, lasting 0.2 seconds with a first interval of 1. It ends before a
// change is due, yet a name must still be shown and stored.
TEST_F(Shuffle, AShuffleTooShortToChangeStillDrawsAndSaves) {
    open();
    auto* shuffle = engine::GameObject::findObjectOfType<game::AIName>();
    ASSERT_NE(shuffle, nullptr);
    shuffle->StartShuffle(false, 0.2f, 1);  // the first change would come after a second
    seconds(1.5);
    EXPECT_TRUE(exists("aiName"));
    EXPECT_EQ(send({{"cmd", "prefs_get"}, {"key", "aiName"}})["string"], text("aiName"));
}

TEST_F(Shuffle, AProfileAvatarOutsideTheListShowsTheFirst) {
    set("ProfileAvatarIndex", -4);
    open();
    EXPECT_TRUE(logged("\"ProfileAvatarIndex\" -4", "error"));
}

}  // namespace
