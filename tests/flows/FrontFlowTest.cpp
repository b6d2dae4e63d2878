// Whole journeys from the loading screen through the menus to the matches and back, as a
// player makes them, through the driver.
#include <functional>
#include <utility>
#include <vector>

#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

// Plays the game by button presses, keys and drags, then checks the scene reached, the state
// reported and the values saved. Journey adds one question to the driver's fixture, whether the
// match is over, and the parameterised fixtures derive from it so that one test body runs over a
// table of cases. Saved values carry a test's setup into the game, so they are set before the
// scene that reads them loads; money, wins and the tournament's stage are read back from the same
// store. Journeys that begin with startGame walk the screens in order, while tests of a single
// screen load it directly and step some frames before they act.
class Journey : public testing_support::DriverFixture {
  protected:
    Journey() : DriverFixture(31) {}

    // Asks for the state anew at each call, so a loop on it sees the match end. It belongs only in
    // scenes whose state reports this flag.
    bool finished() { return state()["gameIsFinished"]; }
};

TEST_F(Journey, ASinglePlayerLeagueMatchFromTheMenuToItsPrize) {
    set("PlayerMoney", 100);
    startGame();
    go("LoadSinglePlayerMode", "Config-c#");
    go("ButtonStartGame", "PLayerShuffle");
    // Nothing is pressed here: the shuffle screen moves on by itself, so the test waits for the
    // next scene instead of calling go.
    ASSERT_TRUE(reach("Leagues", 12));
    frames(2);
    go("LeagueCard-1", "Game-c#", 3);  // fee 25, prize 80, 60 seconds
    EXPECT_EQ(saved("PlayerMoney"), 75);
    std::string cpu = send({{"cmd", "prefs_get"}, {"key", "aiName"}})["string"];
    EXPECT_EQ(text("P2-Name"), cpu);  // the drawn name stands in the match
    score(1);
    // One goal does not end the match, so the league's whole 60 seconds are stepped and the clock
    // ends it at 1-0.
    seconds(60);
    ASSERT_TRUE(finished());
    // 100 less the fee of 25 is 75, and the prize of 80 makes 155; the usual hundred would have
    // given 175.
    EXPECT_EQ(saved("PlayerMoney"), 155);  // the league's prize, not the usual hundred
    EXPECT_EQ(saved("PlayerWins"), 1);
    go("MenuButton", "Menu-c#");
    EXPECT_EQ(text("playerMoney"), "155");
    EXPECT_EQ(text("playerWins"), "1");
}

TEST_F(Journey, TwoPlayersAndCrazyGoStraightToTheirMatches) {
    startGame();
    go("LoadTwoPlayersMode", "Config-c#");
    go("ButtonStartGame", "Game-c#");
    EXPECT_EQ(state()["gameMode"], 1);
    // Pausing stays in the match scene, so the scene expected is the one already loaded; the press
    // is needed to bring up the pause panel's menu button.
    go("PauseButton", "Game-c#");
    go("PauseMenuButton", "Menu-c#");
    go("LoadCrazyMode", "Config-c#");
    go("ButtonStartGame", "Game-c#");
    EXPECT_EQ(state()["timeStepToAdvanceRound"], 1);
}

TEST_F(Journey, APenaltyShootOutToItsResult) {
    startGame();
    go("LoadPenaltyKicksMode", "Config-c#");
    go("ButtonStartGame", "Penalty-c#");
    // 1500 rounds of 6 frames are 9000 frames, or 150 seconds at 60 frames a second. The bound
    // keeps a shoot-out that never finishes from hanging the test; the assertion after the loop
    // then fails.
    for (int i = 0; i < 1500 && !finished(); ++i) {  // at most two and a half minutes
        Json s = state();
        // All four flags must agree before side 1 kicks. In any other phase, such as the
        // opponent's turn or a goal's aftermath, the loop just lets frames pass.
        if (s["playersTurn"] && s["canShoot"] && !s["shootHappened"] && !s["goalHappened"]) {
            seconds(1);  // the kicker stands on the spot
            Json unit = send({{"cmd", "objects"}, {"name", "PlayerUnit-1"}})["objects"][0];
            float x = unit["position"][0], y = unit["position"][1];
            // The finger pulls back 1.2 behind the unit and the release kicks. The position is
            // read after the second's wait, since a drag that starts where the unit used to be
            // could miss it.
            send({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x - 1.2, y}}, {"seconds", 0.1}});
        }
        frames(6);
    }
    ASSERT_TRUE(finished());
    EXPECT_EQ(state()["penaltyRound"], 11);
    go("MenuButton", "Menu-c#");
}

TEST_F(Journey, ATournamentWonStageByStagePaysFiveThousand) {
    startGame();
    go("LoadTournamentMode", "Config-c#");
    go("ButtonStartGame", "Tournament-c#");
    for (const char* stage : {"Start", "Continue", "Continue"}) {
        EXPECT_EQ(text("btnStartText"), stage);
        go("ClickStart", "Game-c#");
        // The eleventh goal ends a match at once, so no stage has to wait for the clock.
        score(11);
        ASSERT_TRUE(finished()) << stage;
        go("ContinueTournamentButton", "Tournament-c#");
    }
    EXPECT_EQ(text("btnStartText"), "Finish");
    // Read after the three matches because won matches pay as well; the difference then holds the
    // final 5000 alone.
    int before = saved("PlayerMoney");
    go("ClickStart", "Menu-c#");
    EXPECT_EQ(saved("PlayerMoney"), before + 5000);
    // Finishing clears the saved bracket. Were these keys left behind, the mode buttons would
    // resume a tournament that is already over.
    EXPECT_FALSE(exists("TorunamentLevel"));
    EXPECT_FALSE(exists("TournamentTeams0"));
}

TEST_F(Journey, ATournamentLostInTheSemiFinalEndsThere) {
    startGame();
    go("LoadTournamentMode", "Config-c#");
    go("ButtonStartGame", "Tournament-c#");
    go("ClickStart", "Game-c#");
    score(11);
    go("ContinueTournamentButton", "Tournament-c#");
    go("ClickStart", "Game-c#");
    concede(11);
    ASSERT_TRUE(finished());
    // The fallback of -1 tells a result that was never saved from a saved 0, which stands for the
    // loss.
    EXPECT_EQ(saved("TorunamentMatchResult", -1), 0);
    go("ContinueTournamentButton", "Tournament-c#");
    EXPECT_EQ(text("btnStartText"), "Exit");
    EXPECT_FALSE(visible("ClickExit"));
    go("ClickStart", "Menu-c#");
    EXPECT_FALSE(exists("TorunamentLevel"));
}

TEST_F(Journey, LeavingATournamentMatchAndComingBackResumesTheBracket) {
    startGame();
    go("LoadTournamentMode", "Config-c#");
    go("ButtonStartGame", "Tournament-c#");
    // Noted before the match so that the check at the end can tell a resumed bracket from one
    // drawn afresh.
    int opponent = saved("TournamentTeams1");
    go("ClickStart", "Game-c#");
    score(11);
    go("MenuButton", "Menu-c#");  // leave by the result panel's menu button
    // The setup screen is only passed through: with a tournament saved it moves on to the bracket
    // without another press.
    go("LoadSinglePlayerMode", "Config-c#", 2);
    frames(2);
    EXPECT_EQ(scene(), "Tournament-c#");  // a tournament under way comes first
    EXPECT_EQ(saved("TournamentTeams1"), opponent);
    EXPECT_EQ(text("btnStartText"), "Continue");
}

// A match whose result is final, a league's prize or a tournament's stage, is settled once:
// neither its result panel, nor the pause panel, nor the R key plays it again. Two players
// and crazy mode may play theirs again.
struct SettledCase {
    const char* name;
    // Saved values that choose the mode; the match scene is loaded directly, so no menu button
    // writes them.
    std::vector<std::pair<const char*, int>> keys;
    bool restartOffered;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const SettledCase& c, std::ostream* os) {
    *os << c.name;
}

class SettledMatch : public Journey, public ::testing::WithParamInterface<SettledCase> {};

// Where a restart is offered, the test presses it, sees a new match and stops. Otherwise it tries
// the R key and the pause panel in turn, and then checks that money, wins and stage still stand as
// they did at the whistle.
TEST_P(SettledMatch, IsPlayedAgainOnlyWhenItsResultIsNotFinal) {
    for (const auto& [key, value] : GetParam().keys) set(key, value);
    send({{"cmd", "load"}, {"scene", "Game-c#"}});
    frames(70);
    score(11);
    ASSERT_TRUE(finished());
    // Taken after the whistle, when the result has already been paid, so a second settlement would
    // show as a difference.
    int money = saved("PlayerMoney"), wins = saved("PlayerWins");
    int stage = saved("TorunamentLevel");
    EXPECT_EQ(visible("RestartButton"), GetParam().restartOffered);
    // An assertion that stops the test, because the average below divides by the number of buttons
    // shown and this one makes it at least 1.
    ASSERT_TRUE(visible("MenuButton"));
    if (GetParam().restartOffered) {
        ASSERT_TRUE(press("RestartButton"));
        frames(2);
        EXPECT_FALSE(finished());  // a new match
        return;
    }
    // The row closes up: what it shows (Menu, and a tournament's Continue) stands centred.
    float centres = 0;
    int shown = 0;
    for (const char* name : {"MenuButton", "ContinueTournamentButton"})
        if (visible(name)) {
            // The rectangle holds left edge, top or bottom, width and height, so the centre is
            // r[0] plus half of r[2].
            Json r = element(name)["rect"];
            centres += r[0].get<float>() + r[2].get<float>() / 2;
            ++shown;
        }
    // The mean of the centres is the row's middle: two equal buttons centred at 860 and 1060 give
    // 960, and one alone must stand at 960 itself.
    EXPECT_NEAR(centres / static_cast<float>(shown), 960, 1);
    send({{"cmd", "key"}, {"key", "r"}, {"action", "tap"}});
    frames(2);
    EXPECT_TRUE(finished());  // still the settled match
    EXPECT_TRUE(logged("The result stands; the match is not played again"));
    send({{"cmd", "key"}, {"key", "p"}, {"action", "tap"}});
    EXPECT_TRUE(state()["isPaused"]);
    EXPECT_TRUE(visible("PauseMenuButton"));
    EXPECT_FALSE(visible("PauseRestartButton"));
    EXPECT_EQ(saved("PlayerMoney"), money);
    EXPECT_EQ(saved("PlayerWins"), wins);
    EXPECT_EQ(saved("TorunamentLevel"), stage);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SettledMatch,
    ::testing::Values(SettledCase{"League",
                                  {{"IsLeague", 1}, {"LeaguePrize", 5000}, {"LeagueDuration", 120}},
                                  false},
                      SettledCase{"Tournament", {{"IsTournament", 1}}, false},
                      SettledCase{"Crazy", {{"IsCrazyMode", 1}}, true},
                      SettledCase{"TwoPlayers", {{"GameMode", 1}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Journey, ALostQuarterFinalCannotBeReplayedIntoAWin) {
    startGame();
    go("LoadTournamentMode", "Config-c#");
    go("ButtonStartGame", "Tournament-c#");
    go("ClickStart", "Game-c#");
    concede(11);
    ASSERT_TRUE(finished());
    EXPECT_FALSE(visible("RestartButton"));
    go("ContinueTournamentButton", "Tournament-c#");
    // The stage counts up after a loss too, so the level alone does not say who won; the button's
    // Exit, where a win shows Continue, does.
    EXPECT_EQ(saved("TorunamentLevel"), 1);
    EXPECT_EQ(text("btnStartText"), "Exit");
}

// Once a tournament is under way every mode's button but two players resumes it, and its
// match is a tournament match whatever that button wrote.
class ResumedTournament : public Journey, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResumedTournament, PlaysATournamentMatchWhicheverButtonResumedIt) {
    startGame();
    // A quarter-final won, and a prize an earlier league entry left behind.
    set("TorunamentLevel", 1);
    set("TorunamentMatchResult", 1);
    // Teams 20 to 27 fill the eight places. The player holds place 0, which is why PlayerFlag must
    // read 20 in the match.
    for (int k = 0; k < 8; ++k) set("TournamentTeams" + std::to_string(k), 20 + k);
    set("LeaguePrize", 5000);
    set("PlayerMoney", 0);
    go(GetParam(), "Config-c#");
    ASSERT_TRUE(reach("Tournament-c#", 2));
    frames(30);
    EXPECT_EQ(text("btnStartText"), "Continue");
    go("ClickStart", "Game-c#");
    Json s = state();
    EXPECT_FALSE(s["isPenaltyKick"]);
    EXPECT_EQ(s["gameTimer"], 180);
    EXPECT_EQ(s["remainingTime"], "03 : 00");
    EXPECT_EQ(s["timeStepToAdvanceRound"], 3);  // not crazy mode's
    EXPECT_EQ(saved("PlayerFlag"), 20);
    // The fallback of -1 on the left keeps two missing keys from passing as equal.
    EXPECT_EQ(saved("Player2Flag", -1), saved("WinnersLevelA1"));  // the CPU's own strengths
    EXPECT_EQ(saved("OpponentFlag", -1), saved("WinnersLevelA1"));
    score(11);
    ASSERT_TRUE(finished());
    EXPECT_EQ(saved("PlayerMoney"), 100);  // a tournament win, not a league prize
    EXPECT_EQ(saved("TorunamentLevel"), 2);
    EXPECT_TRUE(visible("ContinueTournamentButton"));
}

INSTANTIATE_TEST_SUITE_P(ModeButtons, ResumedTournament,
                         ::testing::Values("LoadPenaltyKicksMode", "LoadSinglePlayerMode",
                                           "LoadCrazyMode", "LoadTournamentMode"),
                         [](const auto& info) { return std::string(info.param); });

// Leaving the league screen while an entry runs: the player pays for a match only when the
// match follows.
struct LeaveCase {
    const char* name;
    // The presses to make on the league screen. They receive the running test, so a plain lambda
    // in the table can use its driver calls.
    std::function<void(Journey&)> moves;
    const char* scene;
    // The balance expected at the end, from a start of 100: 50 if the fee of 50 was taken and the
    // match followed, 100 if neither happened.
    int money;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingTheLeagues : public Journey, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheLeagues, NeverTakesAFeeWithoutItsMatch) {
    set("PlayerMoney", 100);
    send({{"cmd", "load"}, {"scene", "Leagues"}});
    frames(30);
    GetParam().moves(*this);
    ASSERT_TRUE(reach(GetParam().scene, 3));
    // Waits on after the scene is reached, so that a load still pending from the other press would
    // show itself in the checks below.
    seconds(2);
    EXPECT_EQ(scene(), GetParam().scene);
    EXPECT_EQ(saved("PlayerMoney"), GetParam().money);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, LeavingTheLeagues,
    ::testing::Values(LeaveCase{"BackKeyAfterTheFeeIsTaken",
                                [](Journey& j) {
                                    j.press(
                                        "LeagueCard-2");  // fee 50, taken a quarter second later
                                    // 0.3 seconds is just past the quarter second at which the fee
                                    // is taken, so the back key arrives with the player already
                                    // charged.
                                    j.seconds(0.3);
                                    j.send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
                                },
                                "Game-c#", 50},
                      LeaveCase{"BackButtonAfterTheFeeIsTaken",
                                [](Journey& j) {
                                    j.press("LeagueCard-2");
                                    j.seconds(0.3);
                                    j.press("GoBack");
                                },
                                "Game-c#", 50},
                      LeaveCase{"ACardAfterTheBackButton",
                                [](Journey& j) {
                                    // The order is reversed here: leaving has begun before the
                                    // card is pressed, so the press must start no entry and take
                                    // no fee.
                                    j.press("GoBack");
                                    j.press("LeagueCard-2");
                                },
                                "Config-c#", 100}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The back key leads out of every screen, to where its back button leads, and closes the
// panel on top.
struct BackCase {
    const char* scene;
    std::vector<std::pair<const char*, int>> keys;
    const char* to;
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.scene;
}

class BackKey : public Journey, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, LeadsOutOfTheScreen) {
    for (const auto& [key, value] : GetParam().keys) set(key, value);
    send({{"cmd", "load"}, {"scene", GetParam().scene}});
    frames(40);
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    // The short limit makes this a test of the back key itself, with little time for a screen to
    // move on by other means.
    ASSERT_TRUE(reach(GetParam().to, 0.2)) << "still in " << scene();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKey,
    ::testing::Values(BackCase{"Config-c#", {}, "Menu-c#"}, BackCase{"Leagues", {}, "Config-c#"},
                      BackCase{"Tournament-c#", {}, "Menu-c#"}, BackCase{"Shop-c#", {}, "Menu-c#"},
                      BackCase{"ShopTeam-c#", {}, "Menu-c#"},
                      BackCase{"ShopFormation-c#", {}, "Menu-c#"},
                      BackCase{"BuyCoinPack-c#", {}, "Menu-c#"}),
    [](const auto& info) {
        std::string name = info.param.scene;
        // Test names may hold only letters, digits and underscores, so "Shop-c#" becomes "Shopc".
        // The cast is needed because isalnum is undefined for negative char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(Journey, TheBackKeyClosesThePanelOnTopAndLeavesAFinishedMatch) {
    send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    frames(40);
    ASSERT_TRUE(press("OpenProfile"));
    ASSERT_TRUE(state()["profilePanelOpen"]);
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    EXPECT_FALSE(state()["profilePanelOpen"]);
    EXPECT_EQ(scene(), "Menu-c#");

    send({{"cmd", "load"}, {"scene", "Game-c#"}});
    frames(70);
    ASSERT_TRUE(press("P1-newFormationButton"));
    ASSERT_TRUE(visible("FormationPanel"));
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    EXPECT_FALSE(visible("FormationPanel"));
    EXPECT_FALSE(state()["isPaused"]);  // closed, not paused
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    EXPECT_TRUE(state()["isPaused"]);  // with no panel open, back pauses as ever
    // Back on the pause panel closes it, so the goals that follow fall in a running match.
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    score(11);
    ASSERT_TRUE(finished());
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    EXPECT_TRUE(reach("Menu-c#", 0.5));
}

}  // namespace
