// The penalty shoot-out played through the driver, and the series' own rules.
#include "engine/Physics.h"
#include "flows/DriverFixture.h"
#include "modes/PenaltyController.h"

using Json = nlohmann::json;

namespace {

class PenaltyFlow : public testing_support::DriverFixture {
  protected:
    PenaltyFlow() : DriverFixture(5) {}
    // Takes the first object of that name. The answer is a JSON array, which the tests compare
    // whole or index for x and y.
    Json position(const char* name) {
        return send({{"cmd", "objects"}, {"name", name}})["objects"][0]["position"];
    }
};

TEST_F(PenaltyFlow, TheShootOutIsFramedAsOneWhateverTheModeKeySays) {
    // "IsPenalty" is not set: the scene itself makes the match a shoot-out.
    send({{"cmd", "load"}, {"scene", "Penalty-c#"}});
    send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_TRUE(state()["isPenaltyKick"]);
    EXPECT_EQ(position("Main Camera"), Json::parse("[0,0.24,-30]"));
    // Loading the ordinary match in the same session shows that the shoot-out's camera height of
    // 0.24 does not carry over.
    send({{"cmd", "load"}, {"scene", "Game-c#"}});
    send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(position("Main Camera"), Json::parse("[0,0,-30]"));
}

TEST_F(PenaltyFlow, AKeeperHeldInAPausedShootOutWritesNoLineEachFrame) {
    send({{"cmd", "load"}, {"scene", "Penalty-c#"}});
    send({{"cmd", "step"}, {"frames", 2}});
    // Writes the round straight into the match, which saves playing the first kick. Odd rounds are
    // the human's kicks, even ones the CPU's.
    game::MatchDirector::find()->match.penaltyRound = 2;  // the CPU kicks: the player keeps goal
    send({{"cmd", "step"}, {"seconds", 4}});              // the keeper may move
    Json keeper = position("PlayerUnit-1");
    float x = keeper[0], y = keeper[1];
    // Presses where the keeper stands and never sends the release, so the drag is still held when
    // the game pauses.
    send({{"cmd", "pointer"}, {"action", "down"}, {"x", x}, {"y", y}});
    send({{"cmd", "step"}, {"frames", 3}});
    // Without a drag under way the count below would stay level for the wrong reason.
    ASSERT_TRUE(logged("Drag Player pos"));
    send({{"cmd", "key"}, {"key", "p"}, {"action", "tap"}});
    auto dragLines = [&] {
        size_t n = 0;
        Json lines = send({{"cmd", "log"}, {"since", 0}})["lines"];
        for (const Json& l : lines)
            n += l["text"].get<std::string>().rfind("Drag Player pos", 0) == 0;
        return n;
    };
    size_t before = dragLines();
    send({{"cmd", "step"}, {"seconds", 5}});
    // One more line is allowed for the moment of pausing; a line for each frame of five seconds
    // would far exceed it.
    EXPECT_LE(dragLines(), before + 1);
}

TEST_F(PenaltyFlow, TenKicksAlternateAndEndTheMatch) {
    send({{"cmd", "load"}, {"scene", "Penalty-c#"}});
    send({{"cmd", "step"}, {"frames", 70}});
    // The first kick's layout on one line: kicker at x 0, ball at 5, keeper at 13.
    EXPECT_EQ(position("PlayerUnit-1"), Json::parse("[0,-1,-0.5]"));
    EXPECT_EQ(position("Opponent-Player-1"), Json::parse("[13,-1,-0.5]"));
    EXPECT_EQ(position("Ball"), Json::parse("[5,-1,-0.5]"));
    EXPECT_EQ(state()["remainingTime"], "90 : 00");
    for (int kick = 1; kick <= 10 && !state()["gameIsFinished"]; ++kick) {
        // If the wait at the end of the last pass ran out, the round is still the old one and the
        // test stops here.
        ASSERT_EQ(state()["penaltyRound"], kick);
        if (kick % 2 == 1) {
            // The human kicks a gentle flick.
            for (int i = 0; i < 50 && !(state()["playersTurn"] && state()["canShoot"]); ++i)
                send({{"cmd", "step"}, {"frames", 6}});
            send({{"cmd", "step"}, {"seconds", 1}});  // the unit's glide to the spot ends
            Json unit = position("PlayerUnit-1");
            float x = unit[0], y = unit[1];
            // Pulls back from x to x - 1.2, away from the ball, as with a sling.
            send({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x - 1.2, y}}, {"seconds", 0.1}});
        }
        // Waits at most 200 * 6 = 1200 frames for the round to move on. On even kicks this is all
        // the test does, as the CPU kicks by itself.
        for (int i = 0; i < 200 && state()["penaltyRound"] == kick; ++i)
            send({{"cmd", "step"}, {"frames", 6}});
    }
    send({{"cmd", "step"}, {"seconds", 1}});
    Json s = state();
    EXPECT_TRUE(s["gameIsFinished"]);
    // One past the tenth kick, so the series was played in full.
    EXPECT_EQ(s["penaltyRound"], 11);
    EXPECT_EQ(s["p1ResultArray"].size(), 5u);
    EXPECT_EQ(s["p2ResultArray"].size(), 5u);
    int p = s["playerGoals"], o = s["opponentGoals"];
    int p1 = 0, p2 = 0;
    for (int r : s["p1ResultArray"]) p1 += r;
    for (int r : s["p2ResultArray"]) p2 += r;
    // A goal is stored as 1 and a miss as 0, so 1, 0, 1, 0, 0 must match a score of 2.
    EXPECT_EQ(p, p1);
    EXPECT_EQ(o, p2);
    Json wins = send({{"cmd", "prefs_get"}, {"key", "PlayerWins"}});
    // The key may not exist, which counts as 0. Only a win adds one: 3 to 2 gives 1, while 2 to 2
    // gives 0.
    EXPECT_EQ(wins["exists"] ? wins["int"].get<int>() : 0, p > o ? 1 : 0);
}

TEST_F(PenaltyFlow, OnlyTheKickingSidesTriggerIsLive) {
    send({{"cmd", "load"}, {"scene", "Penalty-c#"}});
    send({{"cmd", "step"}, {"frames", 2}});
    // Gives false for a missing object as well. Each tag is therefore expected to be live in one
    // of the two rounds, which proves that both exist.
    auto live = [&](const char* tag) {
        for (engine::GameObject* o : engine.world().objects())
            if (o->tag == tag) return o->getComponent<engine::BoxCollider>()->enabled();
        return false;
    };
    EXPECT_TRUE(live("opponentGoalTrigger"));
    EXPECT_FALSE(live("playerGoalTrigger"));
    game::MatchDirector::find()->match.penaltyRound = 2;
    // The triggers follow the round on the next frame, not at the moment it is written.
    send({{"cmd", "step"}, {"frames", 1}});
    EXPECT_FALSE(live("opponentGoalTrigger"));
    EXPECT_TRUE(live("playerGoalTrigger"));
}

// The answer is the second argument with its sign turned, whether the first is negative, positive
// or zero.
TEST(GoalKeeper, TheCpuKeeperAlwaysCrossesTheMiddle) {
    EXPECT_FLOAT_EQ(game::GoalKeeperController::getNewDestination(-1, -3.5f), 3.5f);
    EXPECT_FLOAT_EQ(game::GoalKeeperController::getNewDestination(2, 1.5f), -1.5f);
    EXPECT_FLOAT_EQ(game::GoalKeeperController::getNewDestination(0, 2), -2);
}

}  // namespace
