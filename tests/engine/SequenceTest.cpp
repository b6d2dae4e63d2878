/*
 * Checks when coroutine sequences start, wait, resume and end. The fixture builds one object with
 * a Runner; a test puts a coroutine lambda into its body, calls begin() and steps frames, while
 * the lambda reports through counters captured by reference. The timing cases count the frames
 * until a wait is over, with 60 frames to a second. The ending cases stop a sequence in different
 * ways and check both that it never resumes and that its coroutine frame is freed.
 */
#include <functional>

#include "engine/Scenes.h"
#include "engine/SequenceScheduler.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Counts frames of the coroutine that are destroyed, so a test sees that none leaks.
struct FrameGuard {
    // Points at a counter outside the coroutine, which therefore can still be read after the frame
    // holding the guard is gone.
    int* destroyed;
    explicit FrameGuard(int* d) : destroyed(d) {}
    ~FrameGuard() { ++*destroyed; }
};

class Runner : public Component {
  public:
    // A coroutine lambda reaches its captures through the closure object, not through copies in
    // its frame. Keeping the closure here lets it outlive the call in begin(); replacing body
    // while its sequence still runs would leave that sequence with dangling captures.
    std::function<Sequence(Runner&)> body;
    SequenceHandle handle;
    // The body runs to its first wait before the assignment happens, so code ahead of that wait
    // does not yet see its own handle.
    void begin() { handle = startSequence(body(*this)); }
};

class SequenceTest : public EngineTest {
  protected:
    GameObject* object = nullptr;
    Runner* runner = nullptr;

    void SetUp() override {
        loadScene("Seq", [this] {
            object = &GameObject::create("Runner");
            runner = &object->addComponent<Runner>();
        });
    }

    // Frames until `flag` turns true, or -1 within the limit.
    int framesUntil(const bool& flag, int limit) {
        // Counts from 1 and looks at the flag after each frame, so a wait that ends in the very
        // next frame gives 1. The flag must be false on entry, since one already set would also
        // give 1.
        for (int i = 1; i <= limit; ++i) {
            engine.frame(testing_support::kFrame);
            if (flag) return i;
        }
        return -1;
    }
};

TEST_F(SequenceTest, RunsUpToItsFirstWaitAtOnce) {
    int steps = 0;
    runner->body = [&](Runner&) -> Sequence {
        ++steps;
        co_await Wait::frame();
        ++steps;
    };
    runner->begin();
    EXPECT_EQ(steps, 1);
    frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(engine.sequences().isRunning(runner->handle));
}

struct WaitCase {
    const char* name;
    std::function<Wait()> wait;
    float timeScale;
    int expectedFrame;  // -1: never within the limit
};

// Found by googletest through the argument's namespace, so that a failing case is shown by its
// name.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitTiming : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTiming, ResumesWhenItsClockSaysSo) {
    const WaitCase& c = GetParam();
    bool resumed = false;
    runner->body = [&](Runner&) -> Sequence {
        co_await c.wait();
        resumed = true;
    };
    // Set before the sequence starts, so that the whole wait passes at the one speed.
    Time::setTimeScale(c.timeScale);
    runner->begin();
    EXPECT_EQ(framesUntil(resumed, 400), c.expectedFrame);
}

// With 1/60 s to a frame, one game second takes 60 frames, at half speed 1 / (0.5 / 60) = 120, and
// at scale 0 it never passes. Real seconds ignore the scale: 2 s take 120 frames whether paused or
// doubled. A wait of zero seconds still gives up the current frame and resumes in the next.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitTiming,
    ::testing::Values(
        WaitCase{"GameSecondAtFullSpeed", [] { return Wait::seconds(1); }, 1.0f, 60},
        WaitCase{"GameSecondAtHalfSpeed", [] { return Wait::seconds(1); }, 0.5f, 120},
        WaitCase{"GameSecondWhilePaused", [] { return Wait::seconds(1); }, 0.0f, -1},
        WaitCase{"RealSecondsWhilePaused", [] { return Wait::realSeconds(2); }, 0.0f, 120},
        WaitCase{"RealSecondsAtDoubleSpeed", [] { return Wait::realSeconds(2); }, 2.0f, 120},
        WaitCase{"NextFrame", [] { return Wait::frame(); }, 1.0f, 1},
        WaitCase{"NextFrameWhilePaused", [] { return Wait::frame(); }, 0.0f, 1},
        WaitCase{"ZeroSecondsIsNextFrame", [] { return Wait::seconds(0); }, 1.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, PausedGameWaitResumesOnceTimeRunsAgain) {
    bool resumed = false;
    runner->body = [&](Runner&) -> Sequence {
        co_await Wait::seconds(0.5f);
        resumed = true;
    };
    runner->begin();
    frames(15);
    Time::setTimeScale(0);
    // The pause must neither use up nor reset the wait: of its 30 frames 15 have passed, so 15
    // remain however long the pause lasts.
    frames(200);
    EXPECT_FALSE(resumed);
    Time::setTimeScale(1);
    EXPECT_EQ(framesUntil(resumed, 100), 15);
}

struct EndCase {
    const char* name;
    std::function<void(EngineTest&, GameObject&)> end;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceEnding : public SequenceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SequenceEnding, NeverResumesAndFreesItsFrame) {
    int resumed = 0, destroyedFrames = 0;
    runner->body = [&](Runner&) -> Sequence {
        // The loop below has no exit, so this guard can only be destroyed together with the
        // suspended coroutine frame.
        FrameGuard guard(&destroyedFrames);
        for (;;) {
            co_await Wait::frame();
            ++resumed;
        }
    };
    runner->begin();
    frames(3);
    ASSERT_EQ(resumed, 3);
    GetParam().end(*this, *object);
    // Some endings take effect only in the next frame, such as leaving the scene, so the freed
    // frame is checked after stepping. The resume count must stay at 3 even then, which means the
    // scene is left before waiting sequences get their turn.
    frames(5);
    EXPECT_EQ(resumed, 3);
    EXPECT_EQ(destroyedFrames, 1);
    EXPECT_EQ(engine.sequences().running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SequenceEnding,
    ::testing::Values(
        EndCase{"ObjectDestroyed", [](EngineTest&, GameObject& o) { GameObject::destroy(o); }},
        EndCase{"ObjectDeactivated", [](EngineTest&, GameObject& o) { o.setActive(false); }},
        EndCase{"ParentDeactivated",
                [](EngineTest&, GameObject& o) {
                    GameObject& parent = GameObject::create("Parent");
                    o.transform().setParent(&parent.transform());
                    // The object itself is never switched off here; being inactive through its
                    // parent has to be enough to end its sequence.
                    parent.setActive(false);
                }},
        EndCase{"SceneLeft",
                [](EngineTest& t, GameObject&) {
                    Engine::current().scenes().add(-1, "Other", [] {});
                    Engine::current().scenes().load("Other");
                    (void)t;
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, ReactivatedObjectDoesNotReviveAStoppedSequence) {
    int resumed = 0;
    runner->body = [&](Runner&) -> Sequence {
        for (;;) {
            co_await Wait::frame();
            ++resumed;
        }
    };
    runner->begin();
    frames(2);
    object->setActive(false);
    // Switched off and on with no frame between, so the sequence has to end at the deactivation
    // itself; a check made once per frame would miss it.
    object->setActive(true);
    frames(3);
    EXPECT_EQ(resumed, 2);
}

TEST_F(SequenceTest, AwaitingASequenceRunsItInsideAndGoesOnAfter) {
    std::vector<std::string> order;
    auto inner = [&]() -> Sequence {
        order.push_back("inner-begin");
        co_await Wait::seconds(0.5f);
        order.push_back("inner-end");
    };
    runner->body = [&](Runner&) -> Sequence {
        order.push_back("outer-begin");
        co_await inner();
        order.push_back("outer-after");
        co_await Wait::frame();
        order.push_back("outer-end");
    };
    runner->begin();
    // Awaiting the inner sequence starts it at once, within begin() and without losing a frame.
    EXPECT_EQ(order, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // The inner wait of 0.5 s ends in the 30th frame, and the outer sequence goes on in that same
    // frame, so its next wait needs just one more.
    frames(30);
    EXPECT_EQ(order.back(), "outer-after");
    frames(1);
    EXPECT_EQ(order.back(), "outer-end");
}

TEST_F(SequenceTest, StoppedByHandleFromOutsideOrFromWithin) {
    int destroyedFrames = 0;
    int resumedA = 0, resumedB = 0;
    Runner& other = object->addComponent<Runner>();
    runner->body = [&](Runner&) -> Sequence {
        FrameGuard guard(&destroyedFrames);
        for (;;) {
            co_await Wait::frame();
            ++resumedA;
        }
    };
    other.body = [&](Runner& self) -> Sequence {
        FrameGuard guard(&destroyedFrames);
        // This wait is needed before the stop below: until begin() has returned from
        // startSequence, self.handle is not yet assigned.
        co_await Wait::frame();
        ++resumedB;
        self.stopSequence(self.handle);  // stops itself while running
        // The stopped sequence is never resumed from here, so resumedB stays at 1 and the frame is
        // freed with its guard.
        co_await Wait::frame();
        ++resumedB;
    };
    runner->begin();
    other.begin();
    frames(1);
    runner->stopSequence(runner->handle);
    frames(3);
    EXPECT_EQ(resumedA, 1);
    EXPECT_EQ(resumedB, 1);
    EXPECT_EQ(destroyedFrames, 2);
}

// A refused start shows itself in a handle that is not valid and a line in the log, so callers can
// go on without catching anything.
TEST_F(SequenceTest, CannotStartOnAnInactiveObject) {
    runner->body = [](Runner&) -> Sequence { co_await Wait::frame(); };
    object->setActive(false);
    runner->begin();
    EXPECT_FALSE(runner->handle.valid());
    EXPECT_TRUE(loggedError("inactive object"));
}

}  // namespace
