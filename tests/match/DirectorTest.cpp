/*
 * Steps a small match scene frame by frame and checks what the match director decides: whose turn
 * it is, how the clock and time bars run, what a goal sets off and what a finished match pays. A
 * test writes saved keys first, because the director reads them as the scene comes up, then calls
 * load(), which builds the scene and runs one frame. From there it either steps frames at sixty to
 * the second or writes straight into director->match to reach a late state at once. Results come
 * from the director's fields, the log, the played sounds and the saved keys.
 */
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "match/MatchFixture.h"

using namespace engine;
using game::GlobalGameManager;
using game::OpponentAI;
using game::playerController;
using testing_support::MatchTest;

namespace {

using GGM = GlobalGameManager;

class DirectorTest : public MatchTest {};

// A turn lasts 15 s plus the team's own time: 10 gives 25 and 3 gives 18. The keys hold a team
// number, not the time itself.
TEST_F(DirectorTest, LoadReadsTheKeysAndSideOneMovesFromTheFirstFrame) {
    Prefs::setInt("PlayerFlag", 5);   // time 10
    Prefs::setInt("Player2Flag", 4);  // time 3
    Prefs::setInt("GameTime", 1);
    load();
    EXPECT_EQ(director->match.gameTimer, 300);
    EXPECT_EQ(director->p1ShootTime, 25);
    EXPECT_EQ(director->p2ShootTime, 18);
    EXPECT_TRUE(logged("P1 shoot time: 25 // P2 shoot time: 18"));
    EXPECT_EQ(director->match.round, 1);
    EXPECT_TRUE(director->match.playersTurn);
    EXPECT_TRUE(director->match.canShoot);
    EXPECT_FALSE(director->match.opponentCanShoot);
    EXPECT_LT(director->p1TimeBarCurrentScale, 1);  // draining before the whistle
    // Turn and bar are live from the first frame, while the whistle waits for the opening glides;
    // 90 more frames are enough for it to sound once.
    EXPECT_EQ(plays("whistle-start"), 0u);
    frames(framesFor(1.5f));
    EXPECT_EQ(plays("whistle-start"), 1u);
    EXPECT_EQ(plays("chant-1"), 1u);  // the first chant plays at once
    EXPECT_TRUE(GameObject::findGameObjectsWithTag("Player_2").empty());  // side 2 is the CPU
}

// A saved match length ("GameTime" index or "LeagueDuration" seconds) and what it plays.
struct LengthCase {
    const char* name;
    // Read as an index by MatchLengths and as plain seconds by LeagueLengths, so the same number
    // means different things in the two tables.
    int saved;
    float seconds;
    // Expected clock text three frames after the scene loads, with about 0.05 s gone. It still
    // shows the full length because a started second counts as a whole one.
    const char* clock;
    // True when an error naming the key and the saved value must be logged. It is compared both
    // ways, so an accepted value must also log no such error.
    bool refused;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MatchLengths : public DirectorTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MatchLengths, FollowTheSavedIndexAndPlayTheShortestForAnyOther) {
    Prefs::setInt("GameTime", GetParam().saved);
    load();
    frames(2);
    EXPECT_EQ(director->match.gameTimer, GetParam().seconds);
    // A refused length must be replaced before the clock uses it: -1 taken as a length would
    // finish the match within these frames.
    EXPECT_FALSE(director->match.gameIsFinished);
    EXPECT_EQ(director->remainingTime, GetParam().clock);
    EXPECT_EQ(loggedError("\"GameTime\" " + std::to_string(GetParam().saved)), GetParam().refused);
}

// Indices 0, 1 and 2 give 180, 300 and 480 seconds. Numbers past either end give 180 and an error,
// and INT_MIN shows that the range check covers the extreme too.
INSTANTIATE_TEST_SUITE_P(Indices, MatchLengths,
                         ::testing::Values(LengthCase{"Three", 0, 180, "03 : 00", false},
                                           LengthCase{"Five", 1, 300, "05 : 00", false},
                                           LengthCase{"Eight", 2, 480, "08 : 00", false},
                                           LengthCase{"Later", 7, 180, "03 : 00", true},
                                           LengthCase{"Negative", -1, 180, "03 : 00", true},
                                           LengthCase{"Lowest", INT_MIN, 180, "03 : 00", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class LeagueLengths : public DirectorTest, public ::testing::WithParamInterface<LengthCase> {};

// The accepted range is 1 to 86400 seconds, both ends included. Just outside it, 0 and 86401 fall
// back to 180 with an error.
TEST_P(LeagueLengths, TakeOneSecondToADayAndPlayTheShortestForAnyOther) {
    Prefs::setInt("IsLeague", 1);
    Prefs::setInt("LeagueDuration", GetParam().saved);
    load();
    frames(2);
    EXPECT_EQ(director->match.gameTimer, GetParam().seconds);
    EXPECT_EQ(director->remainingTime, GetParam().clock);
    EXPECT_EQ(loggedError("\"LeagueDuration\" " + std::to_string(GetParam().saved)),
              GetParam().refused);
}

// Minutes are not carried into hours, so 86400 / 60 shows as "1440 : 00".
INSTANTIATE_TEST_SUITE_P(Durations, LeagueLengths,
                         ::testing::Values(LengthCase{"OneSecond", 1, 1, "00 : 01", false},
                                           LengthCase{"ADay", 86400, 86400, "1440 : 00", false},
                                           LengthCase{"Zero", 0, 180, "03 : 00", true},
                                           LengthCase{"MinusOne", -1, 180, "03 : 00", true},
                                           LengthCase{"MoreThanADay", 86401, 180, "03 : 00", true},
                                           LengthCase{"Highest", INT_MAX, 180, "03 : 00", true},
                                           LengthCase{"Lowest", INT_MIN, 180, "03 : 00", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The time left is negative here. It has to be held at zero before it is split into minutes and
// seconds, and a single frame must be enough to finish the match.
TEST_F(DirectorTest, AClockPastItsEndShowsNoughtsAndEndsTheMatch) {
    load();
    director->match.gameTimer = -5;  // however it got there
    frames(1);
    EXPECT_TRUE(director->match.gameIsFinished);
    EXPECT_EQ(director->remainingTime, "00 : 00");
}

struct CoinCase {
    const char* name;
    int balance, prize, after;
    // Part of the expected error text. The INT_MIN rows name only the key, the others also the
    // refused number.
    const char* error;
};

void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << c.name;
}

class LeagueWins : public DirectorTest, public ::testing::WithParamInterface<CoinCase> {};

// A negative prize counts as 0 and so does a negative balance, each with an error, and the win is
// then paid on top of what is left.
TEST_P(LeagueWins, NeverTakeCoinsAway) {
    Prefs::setInt("IsLeague", 1);
    Prefs::setInt("LeagueDuration", 240);
    Prefs::setInt("LeaguePrize", GetParam().prize);
    Prefs::setInt("PlayerMoney", GetParam().balance);
    load();
    // Two goals against the untouched 0 of the other side make a win. Setting the finished flag
    // and calling the settlement by hand spares the test from playing 240 seconds.
    director->match.playerGoals = 2;
    director->match.gameIsFinished = true;
    director->manageGameFinishState();
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), GetParam().after);
    EXPECT_TRUE(loggedError(GetParam().error));
}

// Traced: 100 with a prize of -50 stays 100, while -500 with a prize of 100 becomes 0 + 100 = 100.
// INT_MIN with a prize of 0 ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Balances, LeagueWins,
    ::testing::Values(CoinCase{"NegativePrize", 100, -50, 100, "\"LeaguePrize\" -50"},
                      CoinCase{"LowestPrize", 100, INT_MIN, 100, "\"LeaguePrize\""},
                      CoinCase{"NegativeBalance", -500, 100, 100, "\"PlayerMoney\" -500"},
                      CoinCase{"LowestBalance", INT_MIN, 0, 0, "\"PlayerMoney\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, AnEmptyBarHandsTheTurnOverAndRefillsBoth) {
    load();  // team 0: 20 s a turn
    Time::setTimeScale(1);
    // Keep the CPU from taking its turn: this test watches the bar alone.
    GameObject::findWithTag("opponentAI")->setActive(false);
    // The frame run by load() drains the bar too: 1 + 1194 frames is about 19.92 s, just short of
    // 20, and the next 12 carry it past the end.
    frames(framesFor(19.9f));
    EXPECT_EQ(director->match.round, 1);
    frames(framesFor(0.2f));
    // The round number names the side to move and is not a running count; it goes back to 1 when
    // side 2 is done.
    EXPECT_EQ(director->match.round, 2);
    EXPECT_TRUE(director->match.opponentsTurn);
    EXPECT_TRUE(director->match.opponentCanShoot);
    EXPECT_FALSE(director->match.canShoot);
    EXPECT_NEAR(director->p1TimeBarCurrentScale, 1, 1e-6f);
    // Side 2's turn has been running for a few frames by now, so its bar may be slightly below
    // full.
    EXPECT_GT(director->p2TimeBarCurrentScale, 0.99f);
}

TEST_F(DirectorTest, TheCpuShootsASecondIntoItsTurnAndTheTurnComesBack) {
    load();
    director->setNewRound(1);  // side 1 gives up the turn
    frames(1);
    // The right to shoot is given up as soon as the sequence starts, a second before the ball is
    // struck, so a later frame of the same turn cannot start a second shot.
    EXPECT_FALSE(director->match.opponentCanShoot);  // taken by the CPU's shot sequence
    frames(framesFor(1.0f));
    EXPECT_TRUE(director->match.shootHappened);
    // The sum is checked because a CPU flick may be counted as a pass or as a shot; either way
    // exactly one of them goes up by one.
    EXPECT_EQ(director->match.opponentShoots + director->match.opponentPasses, 1);
    EXPECT_TRUE(logged("shot the ball with a power of"));
    float bar = director->p2TimeBarCurrentScale;
    frames(framesFor(2.0f));
    EXPECT_EQ(director->p2TimeBarCurrentScale, bar);  // frozen while the shot plays out
    // About 3.6 s after the shot was seen, the wait is over: the turn is back with side 1 and the
    // shot flag is cleared for the next flick.
    frames(framesFor(1.6f));
    EXPECT_EQ(director->match.round, 1);
    EXPECT_TRUE(director->match.playersTurn);
    EXPECT_FALSE(director->match.shootHappened);
}

TEST_F(DirectorTest, CrazyModeGivesEveryoneTheRightToActAndAShortWait) {
    Prefs::setInt("IsCrazyMode", 1);
    load();
    EXPECT_EQ(director->match.timeStepToAdvanceRound, 1);
    // Both turn flags hold at once in this mode, so neither can be taken as the opposite of the
    // other.
    EXPECT_TRUE(director->match.playersTurn && director->match.opponentsTurn);
    EXPECT_TRUE(director->match.canShoot);
    EXPECT_TRUE(logged("This is a CrazyMode game!"));
}

TEST_F(DirectorTest, TwoPlayersHideTheCpuAndBothMayFlick) {
    Prefs::setInt("GameMode", 1);
    load();
    // build() creates the CPU's units and its controller in every mode. A tag search that finds
    // nothing shows that the director has taken them out of play.
    EXPECT_EQ(GameObject::findWithTag("Opponent"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("opponentAI"), nullptr);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Player_2").size(), 5u);
    director->setNewRound(1);
    // Against the CPU this flag drops when side 1 gives up the turn. With two people it stays set,
    // because side 2 flicks through the same flag.
    EXPECT_TRUE(director->match.canShoot);
    EXPECT_TRUE(director->match.opponentsTurn);
}

TEST_F(DirectorTest, TheClockEndsTheMatchOnTheFrameItShowsZero) {
    load();
    // With the CPU switched off nobody shoots for three minutes, so the score stays level and the
    // draw line can be expected.
    GameObject::findWithTag("opponentAI")->setActive(false);
    frames(framesFor(178.9f));
    EXPECT_FALSE(director->match.gameIsFinished);
    // About 1.1 s are left and show as 2; twelve frames later about 0.9 s are left and show as 1.
    // Rounding up is what makes zero appear only when the time is really gone.
    EXPECT_EQ(director->remainingTime, "00 : 02");
    frames(framesFor(0.2f));
    EXPECT_EQ(director->remainingTime, "00 : 01");
    while (!director->match.gameIsFinished && Time::timeSinceLevelLoad() < 181) frames(1);
    // The loop gives up at 181 s, so a clock that fails to stop makes this check fail instead of
    // hanging the run.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 180, 0.02f);
    EXPECT_EQ(director->remainingTime, "00 : 00");
    EXPECT_TRUE(logged("GAME IS FINISHED."));
    EXPECT_TRUE(logged("(Single Player) We have a Draw!"));
}

TEST_F(DirectorTest, APauseStopsTheClockAndTheBars) {
    load();
    // Half a second of play leaves the bar partly drained, so an unwanted refill during the pause
    // would show as well as further draining.
    frames(30);
    Time::setTimeScale(0);
    std::string clock = director->remainingTime;
    float bar = director->p1TimeBarCurrentScale;
    frames(600);
    EXPECT_EQ(director->remainingTime, clock);
    EXPECT_EQ(director->p1TimeBarCurrentScale, bar);
}

// The first number is divided by the second and held between 0 and 1: 2 / 1 gives 1, -1 / 1 gives
// 0 and 0.25 / 0.5 gives 0.5. A zero divisor gives 0 instead of an infinite bar.
TEST(SafeFrac, GuardsAgainstEmptyAndOverfullBars) {
    EXPECT_EQ(GGM::SafeFrac(0.5f, 0), 0);
    EXPECT_EQ(GGM::SafeFrac(2, 1), 1);
    EXPECT_EQ(GGM::SafeFrac(-1, 1), 0);
    EXPECT_FLOAT_EQ(GGM::SafeFrac(0.25f, 0.5f), 0.5f);
}

TEST_F(DirectorTest, AGoalScoresGlidesEveryoneBackAndTheConcedingSideMoves) {
    load();
    frames(framesFor(1.6f));  // opening glides and whistle done
    // The argument names the side that scored. The sequence runs up to its first wait inside
    // startSequence, so score, round and flag can be checked without stepping a frame.
    director->startSequence(director->managePostGoal("Player"));
    EXPECT_EQ(director->match.playerGoals, 1);
    EXPECT_EQ(director->match.round, 2);
    EXPECT_TRUE(director->match.goalHappened);
    // While goalHappened is set, another goal is dropped, so a ball still rolling in the net
    // cannot score twice.
    director->startSequence(director->managePostGoal("Opponent"));  // ignored
    EXPECT_EQ(director->match.opponentGoals, 0);
    size_t whistles = plays("whistle-start");
    // The aftermath is pinned between two points: still going after 282 frames (4.7 s) and over
    // after 294 (4.9 s), with one more whistle.
    frames(framesFor(4.7f));
    EXPECT_TRUE(director->match.goalHappened);
    frames(framesFor(0.2f));
    EXPECT_FALSE(director->match.goalHappened);
    EXPECT_TRUE(director->match.opponentsTurn);
    EXPECT_EQ(plays("whistle-start"), whistles + 1);
    Vec3 ball = GameObject::findWithTag("ball")->transform().position();
    EXPECT_NEAR(ball.x, 0, 1e-4f);
    EXPECT_NEAR(ball.y, -0.81f, 1e-4f);
}

TEST_F(DirectorTest, TheEleventhGoalEndsTheMatchAfterItsAftermath) {
    load();
    director->match.playerGoals = 10;
    director->startSequence(director->managePostGoal("Player"));
    frames(framesFor(5));
    EXPECT_TRUE(director->match.gameIsFinished);
    // The flag stays set past the 4.9 s at which an ordinary goal clears it, because play does not
    // restart after the deciding goal.
    EXPECT_TRUE(director->match.goalHappened);
    EXPECT_TRUE(logged("Player 1 is the winner!!"));
    // Neither key was saved before, so the counts start from 0: one win and the 100 coins of an
    // ordinary victory.
    EXPECT_EQ(Prefs::getInt("PlayerWins"), 1);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 100);
}

TEST_F(DirectorTest, WhenTheClockEndsDuringAGoalNoKickOffWhistleSounds) {
    load();
    frames(framesFor(1.6f));  // after the opening whistle
    director->startSequence(director->managePostGoal("Opponent"));
    frames(framesFor(1));
    director->match.gameIsFinished = true;  // what the clock does when it runs out meanwhile
    director->manageGameFinishState();
    // Counted after the match has been settled, so a further whistle could come only from the
    // goal's sequence, which is still running. The 5 s that follow go well past its usual
    // kick-off.
    size_t whistles = plays("whistle-start");
    frames(framesFor(5));
    EXPECT_EQ(plays("whistle-start"), whistles);
}

struct Settlement {
    const char* name;
    int gameMode, playerGoals, opponentGoals;
    bool league, tournament;
    const char* line;
    // Expected saved values after settling. For the two tournament numbers, -1 means that the key
    // must not have been written at all.
    int wins, money, tournamentResult, tournamentLevel;
};

void PrintTo(const Settlement& s, std::ostream* os) {
    *os << s.name;
}

class Settlements : public DirectorTest, public ::testing::WithParamInterface<Settlement> {};

TEST_P(Settlements, PayAndRecordAsTheResultSays) {
    const Settlement& s = GetParam();
    Prefs::setInt("GameMode", s.gameMode);
    Prefs::setInt("IsLeague", s.league);
    Prefs::setInt("IsTournament", s.tournament);
    Prefs::setInt("LeaguePrize", 350);
    Prefs::setInt("LeagueDuration", 240);
    Prefs::setInt("PlayerMoney", 1000);
    load();
    director->match.playerGoals = s.playerGoals;
    director->match.opponentGoals = s.opponentGoals;
    director->match.gameIsFinished = true;
    // The second call must change nothing: paid twice, an ordinary win would take 1000 to 1200
    // instead of 1100.
    director->manageGameFinishState();
    director->manageGameFinishState();  // settled once only
    EXPECT_TRUE(logged(s.line)) << s.line;
    EXPECT_EQ(Prefs::getInt("PlayerWins"), s.wins);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), s.money);
    // The fallback of -1 tells an unwritten key from a recorded loss, which is saved as 0.
    EXPECT_EQ(Prefs::getInt("TorunamentMatchResult", -1), s.tournamentResult);
    EXPECT_EQ(Prefs::getInt("TorunamentLevel", -1), s.tournamentLevel);
}

// From 1000 coins an ordinary win gives 1100, and a league win gives 1350, not 1450, as the prize
// replaces the usual 100. The tournament level rises after a draw as well as a win, while
// two-player results leave wins and coins alone.
INSTANTIATE_TEST_SUITE_P(
    Results, Settlements,
    ::testing::Values(Settlement{"SinglePlayerWin", 0, 3, 1, false, false,
                                 "Player 1 is the winner!!", 1, 1100, -1, -1},
                      Settlement{"SinglePlayerLoss", 0, 1, 3, false, false, "CPU is the winner!!",
                                 0, 1000, -1, -1},
                      Settlement{"SinglePlayerDraw", 0, 3, 3, false, false,
                                 "(Single Player) We have a Draw!", 0, 1000, -1, -1},
                      Settlement{"LeagueWinPaysThePrizeOnly", 0, 2, 0, true, false,
                                 "LeaguePrize: 350", 1, 1350, -1, -1},
                      Settlement{"TournamentWin", 0, 2, 0, false, true, "Player 1 is the winner!!",
                                 1, 1100, 1, 1},
                      Settlement{"TournamentDrawCountsAsLoss", 0, 1, 1, false, true,
                                 "We have a Draw!", 0, 1000, 0, 1},
                      Settlement{"TwoPlayerWinForSideTwo", 1, 2, 5, false, false,
                                 "Player 2 is the winner!!", 0, 1000, -1, -1},
                      Settlement{"TwoPlayerDraw", 1, 2, 2, false, false,
                                 "(Two-Player) We have a Draw!", 0, 1000, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding 100 to INT_MAX - 10, or one win to INT_MAX, would overflow a signed int, which is
// undefined in C++. The sums have to stop at the limit instead.
TEST_F(DirectorTest, CoinsStopAtTheIntegerLimit) {
    Prefs::setInt("PlayerMoney", INT_MAX - 10);
    Prefs::setInt("PlayerWins", INT_MAX);
    load();
    director->match.playerGoals = 1;
    director->match.gameIsFinished = true;
    director->manageGameFinishState();
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), INT_MAX);
    EXPECT_EQ(Prefs::getInt("PlayerWins"), INT_MAX);
}

TEST_F(DirectorTest, SavedAvatarNumbersOutsideTheListFallBackToTheFirst) {
    // The avatar list and widgets must be in place before the first frame, so this test registers
    // its own builder and does not use load(), which registers the plain one. build() comes first
    // because it sets the director pointer.
    engine.scenes().add(-1, "Game-c#", [this] {
        build();
        director->playerAvatars = {std::make_shared<Texture>("a0", 2, 2),
                                   std::make_shared<Texture>("a1", 2, 2)};
        director->aiAvatar = &GameObject::create("AiAvatar").addComponent<Image>();
        director->aiName = &GameObject::create("AiName").addComponent<Text>();
    });
    Prefs::setInt("aiAvatarIndex", 99);
    engine.scenes().load("Game-c#");
    frames(1);
    // With two avatars, 99 is out of range, so picture and name both come from entry 0 and stay a
    // matching pair.
    EXPECT_EQ(director->aiAvatar->sprite, director->playerAvatars[0]);
    EXPECT_EQ(director->aiName->text, "David");
    EXPECT_TRUE(loggedError("\"aiAvatarIndex\" 99"));
}

}  // namespace
