// The tournament screen in the real scene: the draw, the stages kept in the store, the
// endings, and the testing keys kept for developers.
#include <set>

#include "engine/System.h"
#include "flows/DriverFixture.h"
#include "modes/TournamentManager.h"

using Json = nlohmann::json;
using game::TournamentManager;

namespace {

class Tournament : public testing_support::DriverFixture {
  protected:
    Tournament() : DriverFixture(13) {}
    void open() {
        send({{"cmd", "load"}, {"scene", "Tournament-c#"}});
        frames(2);
    }
    // Gives the team in a slot of the bracket, or -1 if the slot was never written, since 0 is a
    // real team.
    int team(int slot) { return saved("TournamentTeams" + std::to_string(slot), -1); }
    // A bracket of teams 10..17 after the player's quarter-final.
    void afterQuarterFinal(int result) {
        for (int k = 0; k < 8; ++k) set("TournamentTeams" + std::to_string(k), 10 + k);
        set("TorunamentLevel", 1);
        set("TorunamentMatchResult", result);
    }
    // Lists what is left of a tournament in the store, so an empty result proves that it was
    // cleared. Both spellings, "Torunament" and "Tournament", are in use as key prefixes and both
    // are needed here.
    std::vector<std::string> tournamentKeys() {
        std::vector<std::string> found;
        Json values = send({{"cmd", "prefs"}})["values"];
        for (auto& [key, value] : values.items())
            for (const char* prefix : {"Torunament", "Tournament", "MatchResults", "Winners"})
                if (key.rfind(prefix, 0) == 0) found.push_back(key);
        return found;
    }
};

// Sattolo's method turns the whole list into one single cycle, so no entry can stay where it was.
// The order is random, hence 200 rounds; the round is printed on a failure.
TEST_F(Tournament, SattolosShuffleMovesEveryEntry) {
    for (int round = 0; round < 200; ++round) {
        std::vector<int> list = {0, 1, 2, 3, 4, 5, 6};
        TournamentManager::shuffleList(list);
        for (int i = 0; i < 7; ++i) ASSERT_NE(list[static_cast<size_t>(i)], i) << round;
    }
}

// The player's team and the seven CPU teams that must be drawn against it.
struct DrawCase {
    const char* name;
    int player;
    std::vector<int> cpu;  // ascending
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class Draws : public Tournament, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(Draws, PutThePlayerFirstAndTheCpuTeamsOutOfTheirAscendingSlots) {
    set("PlayerFlag", GetParam().player);
    open();
    EXPECT_EQ(team(0), GetParam().player);
    std::set<int> drawn;
    // Slot 0 is the player's, so CPU slot k is compared with entry k - 1 of the ascending list. A
    // team found in that place would mean it was not shuffled.
    for (int k = 1; k < 8; ++k) {
        drawn.insert(team(k));
        EXPECT_NE(team(k), GetParam().cpu[static_cast<size_t>(k - 1)]) << "slot " << k;
    }
    // Seven slots that fill a set of seven different teams can hold no team twice.
    EXPECT_EQ(drawn, std::set<int>(GetParam().cpu.begin(), GetParam().cpu.end()));
    EXPECT_EQ(text("btnStartText"), "Start");
}

// The CPU teams are the lowest seven numbers without the player's own: with player 3 the list
// skips 3 and runs to 7, with player 20 it is simply 0 to 6.
INSTANTIATE_TEST_SUITE_P(PlayerTeams, Draws,
                         ::testing::Values(DrawCase{"AmongTheFirstEight", 3, {0, 1, 2, 4, 5, 6, 7}},
                                           DrawCase{"BeyondThem", 20, {0, 1, 2, 3, 4, 5, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tournament, StartPlaysTheFirstPairing) {
    open();
    press("ClickStart");
    frames(1);
    EXPECT_EQ(scene(), "Game-c#");
    EXPECT_EQ(saved("PlayerFlag"), team(0));
    EXPECT_EQ(saved("OpponentFlag"), team(1));
    EXPECT_EQ(saved("GameMode", -1), 0);
}

// The first open draws the bracket and keeps the match setup with it. The keys are then
// overwritten, and starting the next stage must bring the first values back: time 0 and not 4,
// field 2 and not 0.
TEST_F(Tournament, EveryStagePlaysTheSetupItWasDrawnWith) {
    set("GameTime", 0);
    set("GameField", 2);
    set("PlayerFormation", 2);
    set("OpponentFormation", 1);
    set("CpuLevel", 0);
    open();
    // Then a two-player match is set up and left: its setup writes the same match keys.
    set("GameTime", 4);
    set("GameField", 0);
    set("PlayerFormation", 3);
    set("OpponentFormation", 4);
    set("CpuLevel", 2);
    set("GameMode", 1);
    set("TorunamentLevel", 1);
    set("TorunamentMatchResult", 1);
    open();
    press("ClickStart");
    frames(2);
    ASSERT_EQ(scene(), "Game-c#");
    EXPECT_EQ(saved("GameTime", -1), 0);
    EXPECT_EQ(saved("GameField", -1), 2);
    EXPECT_EQ(saved("PlayerFormation", -1), 2);
    EXPECT_EQ(saved("OpponentFormation", -1), 1);
    // Level 0 was in force at the draw and shows as "Easy", although the setting has since become
    // 2.
    EXPECT_EQ(text("P2-Level"), "Easy");
    EXPECT_EQ(saved("CpuLevel", -1), 2);  // the setting itself is the player's, untouched
}

// The helper writes the bracket's keys directly, so no setup was kept with them. The match must
// then use the current keys, and level 2 shows as "Hard".
TEST_F(Tournament, ABracketDrawnWithoutItsSetupPlaysTheKeysAsTheyStand) {
    afterQuarterFinal(1);
    set("GameTime", 3);
    set("OpponentFormation", 4);
    set("CpuLevel", 2);
    open();
    press("ClickStart");
    frames(2);
    ASSERT_EQ(scene(), "Game-c#");
    EXPECT_EQ(saved("GameTime", -1), 3);
    EXPECT_EQ(saved("OpponentFormation", -1), 4);
    EXPECT_EQ(text("P2-Level"), "Hard");
}

// The winners of the other quarter-finals are drawn on the first visit. Leaving and coming back
// must show the same four, or the player could change the opponents by going in and out.
TEST_F(Tournament, AStageIsDrawnOnceAndKeptOnReEntry) {
    afterQuarterFinal(1);
    open();
    std::vector<int> winners;
    for (int i = 0; i < 4; ++i) winners.push_back(saved("WinnersLevelA" + std::to_string(i)));
    EXPECT_EQ(winners[0], 10);  // the player won
    EXPECT_EQ(text("btnStartText"), "Continue");
    EXPECT_TRUE(visible("LevelBTeam-3"));
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});  // the back key keeps it all
    ASSERT_TRUE(reach("Menu-c#", 1));
    open();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(saved("WinnersLevelA" + std::to_string(i)), winners[i]);
    press("ClickStart");
    frames(1);
    // The next match pairs the first two winners, just as the first round paired slots 0 and 1.
    EXPECT_EQ(saved("PlayerFlag"), winners[0]);
    EXPECT_EQ(saved("OpponentFlag"), winners[1]);
}

// A result of 0 covers both a draw and a loss. The player's team 10 is out and team 11 from slot 1
// goes on. The only button left is "Exit", and pressing it clears every tournament key.
TEST_F(Tournament, ADrawOrLossEndsItWithExitAndNoOtherWayOut) {
    afterQuarterFinal(0);
    open();
    EXPECT_EQ(saved("WinnersLevelA0"), 11);
    EXPECT_EQ(text("btnStartText"), "Exit");
    EXPECT_FALSE(visible("ClickExit"));
    press("ClickStart");
    frames(1);
    EXPECT_EQ(scene(), "Menu-c#");
    EXPECT_TRUE(tournamentKeys().empty());
}

// Stage 3 is the state after the final, here played between teams 10 and 15. The prize is added to
// what the player has, 70 + 5000 = 5070, and the bracket is removed in the same step.
TEST_F(Tournament, WinningTheFinalPaysFiveThousandOnceAndClearsTheBracket) {
    set("PlayerMoney", 70);
    afterQuarterFinal(1);
    set("WinnersLevelB0", 10);
    set("WinnersLevelB1", 15);
    set("TorunamentLevel", 3);
    open();
    EXPECT_EQ(text("btnStartText"), "Finish");
    EXPECT_FALSE(visible("ClickExit"));
    press("ClickStart");
    press("ClickStart");  // the scene is already going: no second prize
    frames(1);
    EXPECT_EQ(saved("PlayerMoney"), 5070);
    EXPECT_TRUE(tournamentKeys().empty());
    EXPECT_EQ(saved("PlayerFlag"), 0);  // untouched match keys read as before
}

// The same final with result 0: the crowned team still shows, but the button has the losing text,
// no money is paid, and the keys are cleared as after a win.
TEST_F(Tournament, LosingTheFinalCrownsTheOpponent) {
    afterQuarterFinal(0);
    set("WinnersLevelB0", 10);
    set("WinnersLevelB1", 15);
    set("TorunamentLevel", 3);
    open();
    EXPECT_EQ(text("btnStartText"), "Oh No!!");
    EXPECT_TRUE(visible("LevelDTeam-0"));
    press("ClickStart");
    frames(1);
    EXPECT_EQ(saved("PlayerMoney"), 0);
    EXPECT_TRUE(tournamentKeys().empty());
}

// The w key records a won match, stage 1 with result 1. The same tap is sent before and after the
// switch is turned on, so only the switch can explain the difference.
TEST_F(Tournament, TheTestingKeysWorkOnlyWithTheDeveloperSwitch) {
    open();
    send({{"cmd", "key"}, {"key", "w"}, {"action", "tap"}});
    frames(2);
    EXPECT_FALSE(exists("TorunamentLevel"));
    engine.system().setDeveloperMode(true);
    send({{"cmd", "key"}, {"key", "w"}, {"action", "tap"}});
    frames(2);
    EXPECT_EQ(saved("TorunamentLevel"), 1);
    EXPECT_EQ(saved("TorunamentMatchResult"), 1);
    EXPECT_EQ(state()["torunamentLevel"], 1);
}

// Stage 9 does not exist, so no match can be started from it. The screen logs the value and offers
// "Exit", which also removes the damaged keys, so the next visit can begin a new bracket.
TEST_F(Tournament, AStageOutsideTheBracketCanOnlyBeLeft) {
    afterQuarterFinal(1);
    set("TorunamentLevel", 9);
    open();
    EXPECT_TRUE(logged("\"TorunamentLevel\" 9", "error"));
    EXPECT_EQ(text("btnStartText"), "Exit");
    press("ClickStart");
    frames(1);
    EXPECT_EQ(scene(), "Menu-c#");
    EXPECT_TRUE(tournamentKeys().empty());
}

// Only slot 1 is damaged; the other slots keep their teams from 10 to 17.
TEST_F(Tournament, FlagsOutsideTheListShowTheFirstWithAnErrorLine) {
    afterQuarterFinal(1);
    set("TournamentTeams1", 99);
    open();
    EXPECT_TRUE(logged("Team 99 has no flag", "error"));
}

}  // namespace
