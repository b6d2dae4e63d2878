// The menus' decorations: pulses, the slide-in, the spin and the wheels.
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "fx/HR_ButtonSlideAnimation.h"
#include "fx/HeartBeatAnimationEffect.h"
#include "fx/Rotator.h"
#include "fx/ScaleAnimator.h"
#include "fx/WheelRotator.h"
#include "support/EngineTest.h"

using namespace engine;
using game::HR_ButtonSlideAnimation;
using testing_support::EngineTest;

namespace {

// Checks the menu effects by stepping frames and comparing the transforms they move with
// worked-out values. Decorations gives each test one bare object, to which the effect is added
// after the scene has loaded, so its settings can still be changed before its first frame. Slides
// instead builds its button while the scene loads, and a slide that acts on enable has already
// moved by one frame when build() returns.
class Decorations : public EngineTest {
  protected:
    GameObject* object = nullptr;
    void SetUp() override {
        loadScene("Fx", [this] { object = &GameObject::create("Thing"); });
    }
    float scaleX() const { return object->transform().localScale().x; }
    // Frames until the scale first reaches `target` (within a hair), at most `limit`.
    int framesUntilScale(float target, int limit) {
        // Steps before it looks, so the smallest answer is 1, and successive calls carry on along
        // one timeline. An effect must land on the target for some frame; one that stepped over it
        // would give -1.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (std::fabs(scaleX() - target) < 1e-5f) return n;
        }
        return -1;
    }
};

struct PulseCase {
    const char* name;
    bool heartBeat;
    // For the heartbeat, 0.1 + 1/5.5 s is 0.28 s, about 17 frames, and all four parts add up to
    // 0.98 s, about 59 frames; the checks leave a few frames for rounding to whole steps.
    int swellFrames, periodFrames;  // at 60 fps with the defaults
};

void PrintTo(const PulseCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter through WithParamInterface because Decorations is already a test fixture;
// TestWithParam would bring in a second one.
class Pulses : public Decorations, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(Pulses, SwellToTheirIntensityReturnAndBeatAgain) {
    // The two effects are different types, so one branch is cast to the shared base to give the
    // conditional a common type.
    game::PulseEffect& pulse = GetParam().heartBeat
                                   ? static_cast<game::PulseEffect&>(
                                         object->addComponent<game::HeartBeatAnimationEffect>())
                                   : object->addComponent<game::ScaleAnimator>();
    // A scale of 2 shows that the top is relative to the object's own scale: 1.2 times 2 is 2.4.
    object->transform().setLocalScale({2, 2, 1});
    frames(1);  // start records the scale
    EXPECT_FLOAT_EQ(pulse.endScaleX, 2.4f);
    int toTop = framesUntilScale(2.4f, 200);
    EXPECT_NEAR(toTop, GetParam().swellFrames, 2);
    int back = framesUntilScale(2.0f, 400);
    int next = framesUntilScale(2.4f, 400);
    // The three counts run from the start to the second top, which is one whole period plus one
    // more swell.
    EXPECT_NEAR(toTop + back + next, GetParam().periodFrames + GetParam().swellFrames, 3);
    EXPECT_FLOAT_EQ(object->transform().localScale().z, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Pulses,
                         // Heartbeat: 0.1 s wait, swell 1/5.5 s, return 0.5 s, 0.2 s pause.
                         // Scale animator: 0.01 s, 1/1.5 s, 1/1.5 s, 0.01 s.
                         ::testing::Values(PulseCase{"HeartBeat", true, 17, 60},
                                           PulseCase{"ScaleAnimator", false, 42, 83}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Decorations, APulseOfIntensityOneOrBelowKeepsBeating) {
    auto& pulse = object->addComponent<game::HeartBeatAnimationEffect>();
    // Set before the first frame. From a scale of 1 the first target is 0.8, below the start, so
    // the pulse runs the other way round.
    pulse.intensity = 0.8f;  // shrinks first, then returns
    frames(1);
    EXPECT_GT(framesUntilScale(0.8f, 100), 0);
    EXPECT_GT(framesUntilScale(1.0f, 100), 0);
    EXPECT_GT(framesUntilScale(0.8f, 100), 0);  // and again

    auto& flat = GameObject::create("Flat").addComponent<game::ScaleAnimator>();
    // The top equals the resting scale, so the swell has no distance to cover; 400 frames of that
    // must leave the scale at 1.
    flat.intensity = 1;
    frames(400);
    EXPECT_FLOAT_EQ(flat.transform().localScale().x, 1);
}

TEST_F(Decorations, APulseWithoutSpeedNeverFinishesItsSwell) {
    auto& pulse = object->addComponent<game::HeartBeatAnimationEffect>();
    pulse.animSpeed = 0;
    // Many times the 17 frames of a default swell, so a scale still at 1 has not moved at all
    // rather than moved slowly.
    frames(300);
    EXPECT_FLOAT_EQ(scaleX(), 1);
    EXPECT_FALSE(pulse.animationFlag);
}

struct SlideCase {
    const char* name;
    HR_ButtonSlideAnimation::SlideFrom from;
    // The whole position at which the slide starts, not a distance from rest: the side replaces
    // one coordinate and the other keeps the button's own 100 or 200.
    Vec2 offset;
};

void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

class Slides : public EngineTest, public ::testing::WithParamInterface<SlideCase> {
  protected:
    RectTransform* rect = nullptr;
    HR_ButtonSlideAnimation* slide = nullptr;
    void build(bool actWhenEnabled) {
        loadScene("Slide", [&] {
            GameObject& e = GameObject::create("Button");
            rect = &e.addComponent<RectTransform>();
            rect->anchoredPosition = {100, 200};
            slide = &e.addComponent<HR_ButtonSlideAnimation>();
            slide->slideFrom = GetParam().from;
            slide->actWhenEnabled = actWhenEnabled;
        });
    }
};

TEST_P(Slides, StartOffScreenAndArriveInRealTimeEvenWhilePaused) {
    build(true);
    Time::setTimeScale(0);
    // The frame run while the scene was built has already moved the button by 4000 / 60, about
    // 66.7 units, before time was stopped.
    EXPECT_NEAR(Vec2::distance(rect->anchoredPosition, GetParam().offset), 4000.0f / 60, 1e-3f);
    frames(25);  // at most 1300 units at 4000 a second
    EXPECT_EQ(rect->anchoredPosition, Vec2(100, 200));
    // The time scale is static, so it is put back rather than left at 0.
    Time::setTimeScale(1);
}

TEST_P(Slides, WaitForAnimateWhenNotActingOnEnable) {
    build(false);
    // Longer than the 25 frames a slide is given to finish, so standing exactly at the offset
    // means that it has not begun.
    frames(30);
    EXPECT_EQ(rect->anchoredPosition, GetParam().offset);
    slide->Animate();
    frames(25);
    EXPECT_EQ(rect->anchoredPosition, Vec2(100, 200));
}

TEST_P(Slides, RestartFromTheOffsetEachTimeTheyAreEnabled) {
    build(true);
    frames(25);
    // No frame runs between switching off and on and the check, so enabling alone must put the
    // button back at its offset.
    slide->gameObject().setActive(false);
    slide->gameObject().setActive(true);
    EXPECT_EQ(rect->anchoredPosition, GetParam().offset);
    frames(25);
    EXPECT_EQ(rect->anchoredPosition, Vec2(100, 200));
}

using From = HR_ButtonSlideAnimation::SlideFrom;
// Left has the farthest to go, from -1300 to 100: 1400 units at 66.7 a frame is 21 frames, within
// the 25 allowed.
INSTANTIATE_TEST_SUITE_P(Sides, Slides,
                         ::testing::Values(SlideCase{"Left", From::Left, {-1300, 200}},
                                           SlideCase{"Right", From::Right, {1300, 200}},
                                           SlideCase{"Top", From::Top, {100, 500}},
                                           SlideCase{"Bottom", From::Bottom, {100, -500}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Decorations, TheSpinFollowsTheClockAndItsDirection) {
    auto& spin = object->addComponent<game::Rotator>();
    GameObject& other = GameObject::create("Other");
    auto& back = other.addComponent<game::Rotator>();
    back.dir = -1;
    frames(30);
    float t = Time::time();
    Vec3 a = object->transform().eulerAngles(), b = other.transform().eulerAngles();
    EXPECT_NEAR(a.y, 180, 1e-3f);
    // The angle comes from the clock times the speed, and goes through the same conversion as the
    // real one so that both wrap alike past a full turn.
    Vec3 expected = Quat::euler(0, 180, t * spin.speed).eulerAngles();
    EXPECT_NEAR(a.z, expected.z, 1e-2f);
    float sum = a.z + b.z;  // the same rate the other way: the angles add up to a full turn
    // Angles of 30 and 330 add up to 360; the sum is near 0 only when both are.
    EXPECT_TRUE(std::fabs(sum) < 1e-2f || std::fabs(sum - 360) < 1e-2f) << sum;
}

TEST_F(Decorations, WheelsTurnAFixedAmountEveryFrameWhateverItsLength) {
    auto& wheels = object->addComponent<game::WheelRotator>();
    GameObject& wheel = GameObject::create("Wheel");
    wheels.wheels = {&wheel.transform()};
    wheels.speed = 2;
    wheels.direction = {0, 0, 1.5f};
    frames(10);
    // Each frame adds 2 * 1.5 = 3 degrees, so 20 frames make 60. Turning by time, the ten frames
    // of 1/20 s would count three times as much and make it 120.
    frames(10, 1.0 / 20);  // longer frames turn it no faster
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 20 * 3.0f, 1e-3f);
}

}  // namespace
