// The first lesson: from the menu's beating "How to play", three steps passed only by doing
// them with the real flick (a tap passes none), finished once and saved, and left at once by
// Skip or the back key.
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

class LessonFlow : public testing_support::DriverFixture {
  protected:
    LessonFlow() : DriverFixture(9) {}

    void openLesson() {
        send({{"cmd", "load"}, {"scene", "Menu-c#"}});
        frames(40);
        go("LoadLesson", "Lesson");
    }
    int step() { return state()["lessonStep"]; }
    // Waits out the flick's aftermath until side 1 may flick again.
    void untilSide1MayFlick() { until("canShoot"); }
    void until(const char* flag, double timeout = 8) {
        for (double t = 0; t < timeout && !state()[flag].get<bool>(); t += 0.25) seconds(0.25);
    }
    void flickAtBall() {
        untilSide1MayFlick();
        send(flickAtBallCommand("Player"));
        seconds(1.5);
    }
    // The "How to play" button's largest scale over two seconds of the menu, against its
    // narrowest.
    float lessonButtonSwell() {
        float widest = 0, narrowest = 1e9f;
        for (int i = 0; i < 24; ++i) {
            frames(5);
            float w = element("LoadLesson")["rect"][2].get<float>();
            widest = std::max(widest, w);
            narrowest = std::min(narrowest, w);
        }
        return widest / narrowest;
    }
};

TEST_F(LessonFlow, ScriptedDragsPassEachStepAndTheLessonIsSavedAsFinished) {
    startGame();
    EXPECT_GT(lessonButtonSwell(), 1.02f) << "the way in beats until the lesson is finished";
    go("LoadLesson", "Lesson");
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(state()["lessonStepName"], "flick");
    EXPECT_EQ(text("LessonStep"), "Step 1 of 3");
    EXPECT_TRUE(visible("LessonHand")) << "the hand shows the drag";
    EXPECT_FALSE(state()["opponentsTurn"]) << "nobody else plays in the lesson";

    // A tap on a disc is no flick.
    Json unit = send({{"cmd", "objects"}, {"tag", "Player"}})["objects"][2]["position"];
    send({{"cmd", "drag"},
          {"from", {unit[0], unit[1]}},
          {"to", {unit[0], unit[1]}},
          {"seconds", 0}});
    seconds(1);
    EXPECT_EQ(step(), 0);

    flickAtBall();
    EXPECT_GE(step(), 1) << "a flick passes the first step";
    EXPECT_EQ(text("LessonStep"), "Step 2 of 3");
    flickAtBall();
    EXPECT_EQ(step(), 2) << "a disc flicked into the ball passes the second";
    EXPECT_FALSE(exists("LessonDone"));

    // Flicks at the ball carry it to the goal side 1 attacks; every turn is side 1's.
    for (int tries = 0; tries < 20 && step() < 3; ++tries) flickAtBall();
    ASSERT_EQ(step(), 3) << "scored through the real goal";
    EXPECT_EQ(saved("LessonDone"), 1);
    EXPECT_EQ(state()["opponentGoals"], 0);
    until("lessonDonePanel", 10);
    EXPECT_TRUE(visible("LeaveLesson"));
    EXPECT_FALSE(visible("SkipLesson")) << "the end panel has its own ways out";
    EXPECT_EQ(saved("PlayerMoney"), 0) << "the lesson pays nothing";

    go("LeaveLesson", "Menu-c#", 2, 40);
    EXPECT_LT(lessonButtonSwell(), 1.001f) << "finished once, the way in rests";
    go("LoadLesson", "Lesson");  // and it can be played again
    EXPECT_EQ(step(), 0);
}

TEST_F(LessonFlow, SkipAndTheBackKeyLeaveAtOnceWithoutFinishing) {
    struct Case {
        const char* how;
        Json command;
    };
    const Case cases[] = {
        {"Skip", {{"cmd", "press"}, {"name", "SkipLesson"}}},
        {"the back key", {{"cmd", "key"}, {"key", "back"}, {"action", "tap"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        openLesson();
        flickAtBall();  // midway through
        send(c.command);
        frames(2);
        EXPECT_EQ(scene(), "Menu-c#");
        EXPECT_FALSE(exists("LessonDone"));
    }
}

TEST_F(LessonFlow, TheLessonPlaysAloneWhateverModeTheMenuLastChose) {
    set("GameMode", 1);
    set("IsCrazyMode", 1);
    send({{"cmd", "load"}, {"scene", "Lesson"}});
    frames(60);
    Json s = state();
    EXPECT_EQ(s["gameMode"], 0);
    EXPECT_TRUE(s["playersTurn"]);
    for (const char* tag : {"Opponent", "Player_2"}) {
        Json units = send({{"cmd", "objects"}, {"tag", tag}})["objects"];
        for (const Json& u : units) EXPECT_FALSE(u["active"]) << tag;
    }
    seconds(200);  // longer than any match: no clock ends it
    EXPECT_FALSE(state()["gameIsFinished"]);
    EXPECT_EQ(saved("GameMode"), 1) << "the lesson writes no mode";
}

}  // namespace
