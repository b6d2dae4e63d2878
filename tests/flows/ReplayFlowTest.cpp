// Goal replays: each goal's last seconds kept as they happened and played back from the result
// panel, the ball crossing the line at the same spot and frame as in the match; skippable,
// bounded, and the match put back as it was.
#include <cmath>

#include "flows/DriverFixture.h"
#include "match/GlobalGameManager.h"
#include "match/GoalReplays.h"

using Json = nlohmann::json;

namespace {

constexpr float kGoalLine = 16.5f;

struct Crossing {
    int framesBeforeGoal = -1;  // the goal's own frame is 0
    float x = 0, y = 0;
};

Json ball(testing_support::DriverSession& g) {
    return g.send({{"cmd", "objects"}, {"tag", "ball"}})["objects"][0]["position"];
}

// Rolls the ball from near the line into the goal a frame at a time, noting where and when
// it first lies past the line, counted back from the frame the goal is given.
Crossing scoreWatching(testing_support::DriverSession& g, float y) {
    g.send({{"cmd", "teleport"},
            {"name", "Ball"},
            {"position", {15.6, y, -0.5}},
            {"velocity", {4, 0}}});
    Crossing c;
    int frame = 0, crossedAt = -1;
    for (; frame < 120 && !g.state()["goalHappened"].get<bool>(); ++frame) {
        g.frames(1);
        Json p = ball(g);
        if (crossedAt < 0 && p[0].get<float>() > kGoalLine) {
            crossedAt = frame;
            c.x = p[0];
            c.y = p[1];
        }
    }
    c.framesBeforeGoal = frame - 1 - crossedAt;
    return c;
}

// Plays the replay on screen a frame at a time and notes the same.
Crossing watchReplay(testing_support::DriverSession& g) {
    Crossing c;
    int goal = g.state()["replayGoal"];
    for (int i = 0; i < 1000; ++i) {
        Json s = g.state();
        if (!s["replayPlaying"].get<bool>() || s["replayGoal"] != goal) break;
        Json p = ball(g);
        if (c.framesBeforeGoal < 0 && p[0].get<float>() > kGoalLine) {
            c.framesBeforeGoal = s["replayFrames"].get<int>() - 1 - s["replayFrame"].get<int>();
            c.x = p[0];
            c.y = p[1];
        }
        g.frames(1);
    }
    return c;
}

TEST(ReplayFlow, TwoGoalsReplayAsTheyHappenedAndThePanelReturns) {
    testing_support::DriverSession g(7);
    g.set("IsLeague", 1);
    g.set("LeagueDuration", 25);
    g.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    g.frames(70);
    Crossing first = scoreWatching(g, 2.0f);
    g.seconds(8);
    Crossing second = scoreWatching(g, -3.5f);
    ASSERT_GE(first.framesBeforeGoal, 0);
    ASSERT_GE(second.framesBeforeGoal, 0);
    for (int t = 0; t < 40 && !g.state()["gameIsFinished"].get<bool>(); ++t) g.seconds(1);
    g.seconds(1);
    ASSERT_TRUE(g.visible("ShowReplays"));
    EXPECT_EQ(g.state()["replaysKept"], 2);
    Json restingBall = ball(g);

    ASSERT_TRUE(g.press("ShowReplays"));
    EXPECT_FALSE(g.visible("ResultPanel"));
    EXPECT_EQ(g.text("ReplayScore"), "1 - 0") << "the score that goal made";
    Crossing again = watchReplay(g);
    EXPECT_EQ(again.framesBeforeGoal, first.framesBeforeGoal);
    EXPECT_FLOAT_EQ(again.x, first.x);
    EXPECT_FLOAT_EQ(again.y, first.y);
    EXPECT_EQ(g.text("ReplayScore"), "2 - 0");
    Crossing secondAgain = watchReplay(g);
    EXPECT_EQ(secondAgain.framesBeforeGoal, second.framesBeforeGoal);
    EXPECT_FLOAT_EQ(secondAgain.y, second.y);

    g.frames(2);
    EXPECT_FALSE(g.state()["replayPlaying"]);
    EXPECT_TRUE(g.visible("ResultPanel")) << "the panel returns after the last";
    EXPECT_EQ(ball(g), restingBall) << "the pitch is put back as the replays found it";
    EXPECT_EQ(g.state()["playerGoals"], 2) << "replays score nothing";
}

TEST(ReplayFlow, SkipGoesToTheNextAndPastTheLast) {
    testing_support::DriverSession g(7);
    g.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    g.frames(70);
    g.score(11);  // past the goal limit
    ASSERT_TRUE(g.state()["gameIsFinished"]);
    ASSERT_TRUE(g.press("ShowReplays"));
    int shown = 0;
    while (g.state()["replayPlaying"].get<bool>() && shown < 20) {
        ++shown;
        ASSERT_TRUE(g.press("SkipReplay"));
    }
    EXPECT_EQ(shown, 11) << "each goal, then the panel";
    EXPECT_TRUE(g.visible("ResultPanel"));

    // The back key closes the replays as the panel on top, and leaves the match no more.
    ASSERT_TRUE(g.press("ShowReplays"));
    g.send({{"cmd", "key"}, {"key", "back"}, {"action", "tap"}});
    g.frames(2);
    EXPECT_FALSE(g.state()["replayPlaying"]);
    EXPECT_EQ(g.scene(), "Game-c#");
    EXPECT_TRUE(g.visible("ResultPanel"));
}

float timeScale(testing_support::DriverSession& g) {
    return g.send({{"cmd", "timescale"}})["timeScale"];
}

TEST(ReplayFlow, PausingHoldsTheReplayAndResumeGoesOnFromWhereItStood) {
    testing_support::DriverSession g(7);
    g.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    g.frames(70);
    g.score(11);
    ASSERT_TRUE(g.state()["gameIsFinished"]);
    float resultScale = timeScale(g);
    ASSERT_TRUE(g.press("ShowReplays"));
    g.frames(5);
    ASSERT_TRUE(g.press("PauseButton"));
    int heldAt = g.state()["replayFrame"];
    g.seconds(60);  // longer than every replay together
    EXPECT_TRUE(g.state()["replayPlaying"]);
    EXPECT_EQ(g.state()["replayFrame"], heldAt);
    EXPECT_FALSE(g.visible("ResultPanel")) << "one Menu button, the pause panel's";
    g.press("SkipReplay");  // under the pause panel it skips nothing
    EXPECT_EQ(g.state()["replayGoal"], 0);

    ASSERT_TRUE(g.press("ResumeButton"));
    g.frames(5);
    EXPECT_GT(g.state()["replayFrame"].get<int>(), heldAt);
    for (int i = 0; i < 20 && g.state()["replayPlaying"].get<bool>(); ++i) g.press("SkipReplay");
    EXPECT_TRUE(g.visible("ResultPanel"));
    EXPECT_FLOAT_EQ(timeScale(g), resultScale);

    // The back key while paused over a replay resumes it first.
    ASSERT_TRUE(g.press("ShowReplays"));
    ASSERT_TRUE(g.press("PauseButton"));
    g.send({{"cmd", "key"}, {"key", "back"}, {"action", "tap"}});
    g.frames(2);
    EXPECT_FALSE(g.visible("PausePanel"));
    EXPECT_TRUE(g.state()["replayPlaying"]);
}

TEST(ReplayFlow, TheFormationPanelClosesAtTheWhistleAndFirstOnTheBackKey) {
    testing_support::DriverSession g(7);
    g.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    g.frames(70);
    g.score(10);
    ASSERT_TRUE(g.press("P1-newFormationButton"));
    ASSERT_TRUE(g.visible("FormationPanel"));
    g.score(1);
    ASSERT_TRUE(g.state()["gameIsFinished"]);
    g.frames(2);
    EXPECT_FALSE(g.visible("FormationPanel"));

    ASSERT_TRUE(g.press("ShowReplays"));
    ASSERT_TRUE(g.press("P1-newFormationButton"));
    g.send({{"cmd", "key"}, {"key", "back"}, {"action", "tap"}});
    g.frames(2);
    EXPECT_FALSE(g.visible("FormationPanel"));
    EXPECT_TRUE(g.state()["replayPlaying"]) << "the panel on top closes first";
}

TEST(ReplayFlow, AMatchsReplaysStayWithinAMegabyte) {
    testing_support::DriverSession g(7);
    g.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    g.frames(70);
    // The most goals a match can hold (ten a side, then the eleventh), each after a full ring.
    for (int goal = 0; goal < 21 && !g.state()["gameIsFinished"].get<bool>(); ++goal) {
        g.seconds(6);
        g.score(1, 1, goal % 2 == 1);
    }
    auto* replays =
        componentOf<game::GoalReplays>(engine::GameObject::findWithTag("GameController"));
    ASSERT_NE(replays, nullptr);
    EXPECT_LE(replays->bytesKept(), game::GoalReplays::byteBudget);
    EXPECT_EQ(replays->clips().size(), 21u) << "every goal of the match is kept";
    for (const auto& clip : replays->clips())
        EXPECT_LE(clip.frameCount(), game::GoalReplays::ringFrames);
}

TEST(ReplayFlow, AShootOutKeepsEachKickFromItsFlickOnly) {
    testing_support::DriverSession g(7);
    g.send({{"cmd", "load"}, {"scene", "Penalty-c#"}});
    g.frames(70);
    for (int kick = 1; kick <= 10 && !g.state()["gameIsFinished"]; ++kick) {
        if (kick % 2 == 1) {
            for (int i = 0; i < 50 && !(g.state()["playersTurn"] && g.state()["canShoot"]); ++i)
                g.frames(6);
            g.seconds(2);  // time before the kick, which no replay shows
            Json unit = g.send({{"cmd", "objects"}, {"name", "PlayerUnit-1"}})["objects"][0];
            float x = unit["position"][0], y = unit["position"][1];
            g.send({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x - 2.5, y}}, {"seconds", 0.1}});
        }
        for (int i = 0; i < 200 && g.state()["penaltyRound"] == kick; ++i) g.frames(6);
    }
    auto* replays =
        componentOf<game::GoalReplays>(engine::GameObject::findWithTag("GameController"));
    ASSERT_NE(replays, nullptr);
    ASSERT_GT(replays->clips().size(), 0u) << "some kick went in";
    for (const auto& clip : replays->clips()) {
        ASSERT_GT(clip.frameCount(), 0u);
        const auto ballAtFirst = clip.pose(0, 0);
        EXPECT_FLOAT_EQ(ballAtFirst.x, 5) << "each begins with the ball on the spot";
        EXPECT_FLOAT_EQ(ballAtFirst.y, -1);
        EXPECT_LE(clip.frameCount(), 3 * 60u) << "the flick to the goal: within the kick's wait";
    }
}

}  // namespace
