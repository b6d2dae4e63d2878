// Whole matches of the real match scene, played through the automation driver.

#include <utility>

#include "content/scenes/TeamNames.h"
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

class MatchFlow : public testing_support::DriverFixture {
  protected:
    MatchFlow() : DriverFixture(11) {}

    void start() {
        send({{"cmd", "load"}, {"scene", "Game-c#"}});
        send({{"cmd", "step"}, {"frames", 70}});  // the opening glides end
    }
    Json objects(const char* tag) { return send({{"cmd", "objects"}, {"tag", tag}})["objects"]; }

    void flickAtBall(const char* tag, bool attackRight = true) {
        send(flickAtBallCommand(tag, attackRight));
    }
    // Steps until side 1 may flick, the match ends, or the limit passes.
    bool waitForSideOne(double limitSeconds) {
        for (int i = 0; i < limitSeconds * 10; ++i) {
            Json s = state();
            if (s["gameIsFinished"]) return false;
            if (s["playersTurn"] && s["canShoot"] && !s["shootHappened"] && !s["goalHappened"])
                return true;
            send({{"cmd", "step"}, {"frames", 6}});
        }
        return false;
    }
};

TEST_F(MatchFlow, ASinglePlayerMatchRunsToTheFinalWhistleAndPaysTheResult) {
    set("PlayerMoney", 500);
    start();
    int flicks = 0;
    while (waitForSideOne(200)) {
        flickAtBall("Player");
        ++flicks;
    }
    Json s = state();
    ASSERT_TRUE(s["gameIsFinished"]);
    EXPECT_GT(flicks, 3);
    EXPECT_GE(s["playerShoots"].get<int>() + s["playerPasses"].get<int>(), flicks);
    EXPECT_GT(s["opponentShoots"].get<int>() + s["opponentPasses"].get<int>(), 0);
    int p = s["playerGoals"], o = s["opponentGoals"];
    bool won = p > o || p > 10;
    EXPECT_EQ(saved("PlayerWins"), won ? 1 : 0);
    EXPECT_EQ(saved("PlayerMoney"), won ? 600 : 500);
    if (p <= 10 && o <= 10) {
        EXPECT_EQ(s["remainingTime"], "00 : 00");
    }
}

TEST_F(MatchFlow, TheEleventhGoalEndsTheMatch) {
    start();
    for (int goal = 1; goal <= 11; ++goal) {
        ASSERT_TRUE(waitForSideOne(30)) << "goal " << goal;
        send({{"cmd", "teleport"},
              {"name", "Ball"},
              {"position", {17.4, -1, -0.5}},
              {"velocity", {3, 0}}});
        send({{"cmd", "step"}, {"frames", 3}});
        EXPECT_EQ(state()["playerGoals"], goal);
        // The conceding CPU moves next; let it.
        send({{"cmd", "step"}, {"seconds", 5}});
    }
    Json s = state();
    EXPECT_TRUE(s["gameIsFinished"]);
    EXPECT_EQ(saved("PlayerWins"), 1);
    EXPECT_EQ(saved("PlayerMoney"), 100);
    Json lines = send({{"cmd", "log"}, {"since", 0}})["lines"];
    bool winner = false;
    for (const Json& l : lines) winner = winner || l["text"] == "Player 1 is the winner!!";
    EXPECT_TRUE(winner);
}

TEST_F(MatchFlow, EachSidesTeamIsNamedUnderItsPlayer) {
    // Side 2 plays as "OpponentFlag" against the CPU and as "Player2Flag" in two players; a
    // saved id that names no team shows no name.
    struct Case {
        int gameMode, playerFlag;
        const char *side1, *side2;
    };
    set("OpponentFlag", 5);
    set("Player2Flag", 7);
    std::string five(content::teamName(5)), seven(content::teamName(7));
    std::string two(content::teamName(2));
    for (const Case& c : {Case{0, 2, two.c_str(), five.c_str()},
                          Case{1, 2, two.c_str(), seven.c_str()}, Case{0, 999, "", five.c_str()}}) {
        set("GameMode", c.gameMode);
        set("PlayerFlag", c.playerFlag);
        start();
        EXPECT_EQ(text("P1-Team"), c.side1) << "mode " << c.gameMode << ", flag " << c.playerFlag;
        EXPECT_EQ(text("P2-Team"), c.side2) << "mode " << c.gameMode;
    }
}

TEST_F(MatchFlow, InATwoPlayerMatchEachSideFlicksOnlyItsOwnUnits) {
    set("GameMode", 1);
    send({{"cmd", "prefs_set"}, {"key", "aiName"}, {"string", "Jamie Johnson"}});
    start();
    // Side 2 is a second player, not the CPU the last league drew.
    EXPECT_EQ(element("P2-Name")["text"], "Player 2");
    EXPECT_TRUE(objects("Opponent").empty() || !objects("Opponent")[0]["active"]);
    ASSERT_TRUE(waitForSideOne(5));
    flickAtBall("Player_2", false);  // side 2's unit during side 1's turn
    EXPECT_TRUE(state()["canShoot"]);
    bool refused = false;
    Json lines = send({{"cmd", "log"}, {"since", 0}})["lines"];
    for (const Json& l : lines) refused = refused || l["text"] == "<b>Exit here...</b>";
    EXPECT_TRUE(refused);
    flickAtBall("Player");
    EXPECT_FALSE(state()["canShoot"]);
    // The turn passes after the shot's aftermath, or after a goal's if the flick scored.
    Json s;
    for (int i = 0; i < 100 && !(s = state())["opponentsTurn"]; ++i)
        send({{"cmd", "step"}, {"frames", 6}});
    EXPECT_TRUE(s["opponentsTurn"]);
    EXPECT_TRUE(s["canShoot"]);  // both human sides use flick control
    flickAtBall("Player_2", false);
    EXPECT_EQ(state()["opponentShoots"].get<int>() + state()["opponentPasses"].get<int>(), 1);
    EXPECT_EQ(saved("PlayerWins"), 0);
}

TEST_F(MatchFlow, InCrazyModeSideOneFlicksWhileTheCpuActs) {
    set("IsCrazyMode", 1);
    start();
    Json s = state();
    EXPECT_TRUE(s["playersTurn"] && s["opponentsTurn"]);
    EXPECT_EQ(s["timeStepToAdvanceRound"], 1);
    flickAtBall("Player");
    send({{"cmd", "step"}, {"seconds", 1.6}});
    s = state();
    EXPECT_TRUE(s["canShoot"]);  // the turn cycle after a second and a half gave it back
    EXPECT_GE(s["opponentShoots"].get<int>() + s["opponentPasses"].get<int>(), 1);
    flickAtBall("Player");
    EXPECT_EQ(state()["playerShoots"].get<int>() + state()["playerPasses"].get<int>(), 2);
}

TEST_F(MatchFlow, AGoalAfterTheFinalWhistleCountsForNothing) {
    set("IsLeague", 1);
    set("LeagueDuration", 3);  // a three-second match
    set("LeaguePrize", 250);
    start();
    send({{"cmd", "step"}, {"seconds", 2}});
    ASSERT_TRUE(state()["gameIsFinished"]);
    size_t soundsAtTheWhistle = send({{"cmd", "sounds"}, {"since", 0}})["plays"].size();
    // A ball still rolling crosses the CPU's goal line.
    send({{"cmd", "teleport"},
          {"name", "Ball"},
          {"position", {17.4, -1, -0.5}},
          {"velocity", {3, 0}}});
    send({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_TRUE(send({{"cmd", "objects"}, {"name", "GoalBanner(Clone)"}})["objects"].empty());
    send({{"cmd", "step"}, {"seconds", 5}});
    Json s = state();
    EXPECT_EQ(s["playerGoals"], 0);
    EXPECT_FALSE(s["goalHappened"]);
    EXPECT_EQ(saved("PlayerWins"), 0);
    EXPECT_EQ(saved("PlayerMoney"), 0);
    Json plays = send({{"cmd", "sounds"}, {"since", soundsAtTheWhistle}})["plays"];
    for (const Json& p : plays) EXPECT_NE(p["clip"].get<std::string>().rfind("cheer", 0), 0u);
}

TEST_F(MatchFlow, ATapOnAUnitFarFromTheLastTouchIsNoFlick) {
    start();
    ASSERT_TRUE(waitForSideOne(5));
    // The last touch lifted at the far end of the pitch; the next lands on a unit, still.
    send({{"cmd", "pointer"}, {"action", "down"}, {"x", 14}, {"y", 7}});
    send({{"cmd", "step"}, {"frames", 1}});
    send({{"cmd", "pointer"}, {"action", "up"}, {"x", 14}, {"y", 7}});
    send({{"cmd", "step"}, {"frames", 1}});
    ASSERT_TRUE(send({{"cmd", "press"}, {"name", "PlayerUnit-3"}})["ok"]);
    send({{"cmd", "step"}, {"frames", 5}});
    Json unit = send({{"cmd", "objects"}, {"name", "PlayerUnit-3"}})["objects"][0];
    EXPECT_EQ(unit["velocity"], Json::parse("[0,0]"));
    Json s = state();
    EXPECT_TRUE(s["canShoot"]);
    EXPECT_FALSE(s["shootHappened"]);
    EXPECT_EQ(s["playerShoots"].get<int>() + s["playerPasses"].get<int>(), 0);
}

TEST_F(MatchFlow, AFlickMeasuresTheDragAsTheFingerStandsInThatFrame) {
    start();
    ASSERT_TRUE(waitForSideOne(5));
    Json unit = send({{"cmd", "objects"}, {"name", "PlayerUnit-3"}})["objects"][0];
    float x = unit["position"][0], y = unit["position"][1];
    // One frame down on the unit, one frame two units behind it, then the release.
    send({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x - 2, y}}, {"seconds", 0}});
    Json lines = send({{"cmd", "log"}, {"since", 0}})["lines"];
    std::string measured;
    for (const Json& l : lines)
        if (l["text"].get<std::string>().rfind("currentDistance: ", 0) == 0) measured = l["text"];
    ASSERT_FALSE(measured.empty());
    EXPECT_NEAR(std::stof(measured.substr(17)), 2, 0.01);
    EXPECT_FALSE(state()["canShoot"]);
}

// A finger that lands just beside a disc takes it, as on a phone's screen it would; one that
// lands well clear of every disc takes nothing.
TEST_F(MatchFlow, AFingerBesideAUnitTakesItAndOneWellClearTakesNothing) {
    start();
    ASSERT_TRUE(waitForSideOne(5));
    Json unit = send({{"cmd", "objects"}, {"name", "PlayerUnit-3"}})["objects"][0];
    float x = unit["position"][0], y = unit["position"][1];
    constexpr float kEdge = 0.9f;  // the disc's radius
    for (auto [beside, flicks] : {std::pair{2.5f, false}, {0.3f, true}}) {
        SCOPED_TRACE(beside);
        float from = x - kEdge - beside;
        send({{"cmd", "drag"}, {"from", {from, y}}, {"to", {from - 2, y}}, {"seconds", 0.2}});
        EXPECT_EQ(state()["canShoot"], !flicks);
    }
}

}  // namespace
