// Whole journeys from the loading screen through the menus to the matches and back, as a
// player makes them, through the driver.
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

class Journey : public testing_support::DriverFixture {
  protected:
    Journey() : DriverFixture(31) {}

    void startGame() {
        engine.scenes().load(0);  // as the program does without --scene
        ASSERT_TRUE(reach("Menu-c#", 8));
        frames(30);
    }
    void go(const char* button, const char* scene, double timeout = 2) {
        ASSERT_TRUE(press(button)) << button;
        ASSERT_TRUE(reach(scene, timeout)) << button << " did not lead to " << scene;
        frames(30);  // what slides in has arrived
    }
    // Scores for side 1 by rolling the ball into the CPU's goal, then lets the aftermath pass.
    void score(int goals) {
        for (int g = 0; g < goals && !state()["gameIsFinished"]; ++g) {
            send({{"cmd", "teleport"},
                  {"name", "Ball"},
                  {"position", {17.4, -1, -0.5}},
                  {"velocity", {3, 0}}});
            seconds(5);
        }
    }
    void concede(int goals) {
        for (int g = 0; g < goals && !state()["gameIsFinished"]; ++g) {
            send({{"cmd", "teleport"},
                  {"name", "Ball"},
                  {"position", {-17.4, -1, -0.5}},
                  {"velocity", {-3, 0}}});
            seconds(5);
        }
    }
    bool finished() { return state()["gameIsFinished"]; }
};

TEST_F(Journey, ASinglePlayerLeagueMatchFromTheMenuToItsPrize) {
    set("PlayerMoney", 100);
    startGame();
    go("LoadSinglePlayerMode", "Config-c#");
    go("ButtonStartGame", "PLayerShuffle");
    ASSERT_TRUE(reach("Leagues", 12));
    frames(2);
    go("LeagueCard-1", "Game-c#", 3);  // fee 25, prize 80, 60 seconds
    EXPECT_EQ(saved("PlayerMoney"), 75);
    std::string cpu = send({{"cmd", "prefs_get"}, {"key", "aiName"}})["string"];
    EXPECT_EQ(text("P2-Name"), cpu);  // the drawn name stands in the match
    score(1);
    seconds(60);
    ASSERT_TRUE(finished());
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
    for (int i = 0; i < 1500 && !finished(); ++i) {  // at most two and a half minutes
        Json s = state();
        if (s["playersTurn"] && s["canShoot"] && !s["shootHappened"] && !s["goalHappened"]) {
            seconds(1);  // the kicker stands on the spot
            Json unit = send({{"cmd", "objects"}, {"name", "PlayerUnit-1"}})["objects"][0];
            float x = unit["position"][0], y = unit["position"][1];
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
        score(11);
        ASSERT_TRUE(finished()) << stage;
        go("ContinueTournamentButton", "Tournament-c#");
    }
    EXPECT_EQ(text("btnStartText"), "Finish");
    int before = saved("PlayerMoney");
    go("ClickStart", "Menu-c#");
    EXPECT_EQ(saved("PlayerMoney"), before + 5000);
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
    int opponent = saved("TournamentTeams1");
    go("ClickStart", "Game-c#");
    score(11);
    go("MenuButton", "Menu-c#");  // leave by the result panel's menu button
    go("LoadSinglePlayerMode", "Config-c#", 2);
    frames(2);
    EXPECT_EQ(scene(), "Tournament-c#");  // a tournament under way comes first
    EXPECT_EQ(saved("TournamentTeams1"), opponent);
    EXPECT_EQ(text("btnStartText"), "Continue");
}

}  // namespace
