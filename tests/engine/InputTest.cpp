/*
 * Drives the engine with queued input events and checks what reaches the components, the Input
 * queries and the camera's conversions. The pointer tests build a small scene whose probes write
 * "label:hook" lines into a shared event list; a test queues an event, runs frames, then counts
 * lines. Queued events take effect when a frame runs, so the order of queue and frame calls is
 * what each test is about. The touch and key tests at the end of that group use a bare Engine, and
 * the aspect cases use a CameraView with no scene at all.
 */
#include "support/EngineTest.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/SdlEvents.h"

#include <SDL.h>

using namespace engine;
using testing_support::EngineTest;
using testing_support::Probe;

namespace {

// Scene with two round units at x -4 and 4, of which the right one has its collider switched off.
// Positions are given in world units and turned into screen positions through the scene's camera.
class PointerTest : public EngineTest {
  protected:
    // Set while a scene is being built. A test that loads another scene must set it again, since
    // pointer() converts through it.
    Camera* camera = nullptr;

    void SetUp() override {
        loadScene("P", [this] {
            GameObject& cam = GameObject::create("Main Camera", "MainCamera");
            cam.transform().setPosition({0, 0, -30});
            camera = &cam.addComponent<Camera>();
            camera->orthographicSize = 10;
            for (auto [name, x] : {std::pair{"Unit", -4.0f}, std::pair{"Off", 4.0f}}) {
                GameObject& u = GameObject::create(name, "Player");
                u.transform().setPosition({x, 0, -0.5f});
                u.addComponent<CircleCollider>().radius = 0.9f;
                u.addComponent<Probe>(&events, name);
            }
            // Switches off the collider alone: the object stays active and keeps its probe, so a
            // press that wrongly reached it would show up in the events.
            GameObject::find("Off")->getComponent<CircleCollider>()->setEnabled(false);
        });
        // Drops the lines written while the scene loaded, so a test counts from zero.
        events.clear();
    }

    // Only queues the event; nothing sees it until the next frame runs.
    void pointer(InputEvent::Kind kind, Vec2 world) {
        engine.input().queue({kind, camera->worldToScreen(Vec3{world, 0})});
    }
    // Matches the whole line, so "Unit:up" does not count a line such as "Unit:update".
    int count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

TEST_F(PointerTest, PressOnAColliderDragsEveryHeldFrameAndReleasesAnywhere) {
    // Half a unit above the centre of a collider of radius 0.9, so the press lands on it.
    pointer(InputEvent::Kind::PointerDown, {-4, 0.5f});
    frames(1);
    EXPECT_EQ(count("Unit:drag"), 1);  // the press frame counts
    // Well off the collider: the drag belongs to the object that was pressed, not to whatever lies
    // under the pointer now.
    pointer(InputEvent::Kind::PointerMove, {-8, 3});
    frames(4);
    EXPECT_EQ(count("Unit:drag"), 5);
    pointer(InputEvent::Kind::PointerUp, {9, 9});  // far away from the unit
    frames(3);
    EXPECT_EQ(count("Unit:up"), 1);
    // Still five, one for the press frame and four for the move: the release frame gives an up and
    // no further drag.
    EXPECT_EQ(count("Unit:drag"), 5);
}

// Keeps the pointer position it saw before pointer events, as a marker under the finger does.
class PointerWitness : public Component {
  public:
    std::vector<std::string>* events = nullptr;
    Vec2 seen{};
    void earlyUpdate() override {
        seen = Input::pointerPosition();
        // Uses the object's name rather than a fixed label, so that a clone can be told from its
        // original in the shared list.
        events->push_back(gameObject().name + ":early");
    }
};

TEST_F(PointerTest, EarlyUpdateSeesThisFramesPointerBeforeThePressedObjectDoes) {
    GameObject& marker = GameObject::create("Marker");
    auto& witness = marker.addComponent<PointerWitness>();
    witness.events = &events;
    // Without this frame the marker would still be waiting to start when the press arrives.
    frames(1);  // it starts
    events.clear();
    pointer(InputEvent::Kind::PointerDown, {-4, 0.5f});
    frames(1);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "Marker:early");
    EXPECT_EQ(events[1], "Unit:drag");
    EXPECT_EQ(witness.seen, camera->worldToScreen(Vec3{-4, 0.5f, 0}));
    EXPECT_EQ(count("Unit:early"), 0);  // components that do not override it are not called

    // The clone writes to the same event list as the marker, and one frame lets it start before
    // the counted one.
    GameObject& copy = GameObject::instantiate(marker);
    frames(1);
    events.clear();
    frames(1);
    EXPECT_EQ(count("Marker:early"), 1);
    EXPECT_EQ(count("Marker(Clone):early"), 1);
    GameObject::destroy(marker);
    GameObject::destroy(copy);
    // Destroyed objects leave at the end of a frame, so the list is cleared after that and one
    // more frame is checked for silence.
    frames(2);
    events.clear();
    frames(1);
    EXPECT_EQ(count("Marker:early") + count("Marker(Clone):early"), 0);
}

TEST_F(PointerTest, APressGoesThroughATriggerToTheUnitInIt) {
    loadScene("Goal", [this] {
        GameObject& cam = GameObject::create("Main Camera", "MainCamera");
        cam.transform().setPosition({0, 0, -30});
        // Replaces the pointer to the camera of the first scene, so that pointer() converts with
        // this scene's view.
        camera = &cam.addComponent<Camera>();
        GameObject& zone = GameObject::create("GoalZone", "playerGoalTrigger");
        zone.transform().setPosition({0, 0, -0.5f});
        auto& box = zone.addComponent<BoxCollider>();
        box.size = {4, 4};
        // The box covers -2 to 2 both ways and lies at the same depth as the keeper, so the press
        // at 0.2 is inside both colliders. Being a trigger is what makes the box let the press
        // through.
        box.isTrigger = true;
        zone.addComponent<Probe>(&events, "GoalZone");
        GameObject& unit = GameObject::create("Keeper", "Player");
        unit.transform().setPosition({0, 0, -0.5f});
        unit.addComponent<CircleCollider>().radius = 0.9f;
        unit.addComponent<Probe>(&events, "Keeper");
    });
    events.clear();
    pointer(InputEvent::Kind::PointerDown, {0.2f, 0});
    frames(1);
    pointer(InputEvent::Kind::PointerUp, {0.2f, 0});
    frames(1);
    EXPECT_EQ(count("Keeper:up"), 1);
    EXPECT_EQ(count("GoalZone:drag") + count("GoalZone:up"), 0);
}

struct EmptyPress {
    const char* name;
    Vec2 at;
};

void PrintTo(const EmptyPress& c, std::ostream* os) {
    *os << c.name;
}

// Adds a parameter to the PointerTest fixture, which is why it takes WithParamInterface and not
// TestWithParam, whose own Test base would clash.
class PressOnNothing : public PointerTest, public ::testing::WithParamInterface<EmptyPress> {};

TEST_P(PressOnNothing, GivesNoPointerEvents) {
    pointer(InputEvent::Kind::PointerDown, GetParam().at);
    frames(3);
    pointer(InputEvent::Kind::PointerMove, {-4, 0});  // sliding onto a unit is no press
    frames(2);
    pointer(InputEvent::Kind::PointerUp, {-4, 0});
    frames(1);
    for (const char* unit : {"Unit", "Off"}) {
        EXPECT_EQ(count(std::string(unit) + ":drag"), 0) << unit;
        EXPECT_EQ(count(std::string(unit) + ":up"), 0) << unit;
    }
}

// The first point is more than seven units from either collider; the second is the exact centre of
// the one switched off.
INSTANTIATE_TEST_SUITE_P(Presses, PressOnNothing,
                         ::testing::Values(EmptyPress{"EmptySpace", {0, 6}},
                                           EmptyPress{"DisabledCollider", {4, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Down and up are true for the one frame that took the event, while held stays true from the press
// until the release frame, where it is already false.
TEST_F(PointerTest, PointerFlagsLastOneFrame) {
    pointer(InputEvent::Kind::PointerDown, {1, 1});
    frames(1);
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    frames(1);
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    pointer(InputEvent::Kind::PointerUp, {1, 1});
    frames(1);
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
    frames(1);
    EXPECT_FALSE(Input::pointerUp());
}

class FingerTest : public PointerTest {
  protected:
    // Like pointer(), but with a touch id, so that events of several fingers can be mixed in one
    // frame.
    void finger(InputEvent::Kind kind, int64_t id, Vec2 world) {
        InputEvent e{kind, camera->worldToScreen(Vec3{world, 0})};
        e.touchId = id;
        engine.input().queue(std::move(e));
    }
};

// The first finger holds Unit throughout. Its drags are one for the press frame, one for the frame
// with both fingers moving and two for the last two frames, four in all; the second finger's
// release must not end them.
TEST_F(FingerTest, ASecondFingerLeavesTheFirstOnesDragAlone) {
    finger(InputEvent::Kind::TouchDown, 1, {-4, 0.5f});
    frames(1);
    finger(InputEvent::Kind::TouchDown, 2, {0, 6});
    finger(InputEvent::Kind::TouchMove, 2, {1, 6});
    finger(InputEvent::Kind::TouchMove, 1, {-8, 3});
    frames(1);
    finger(InputEvent::Kind::TouchUp, 2, {1, 6});
    frames(2);  // an ended touch lasts its frame
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(count("Unit:up"), 0);
    EXPECT_EQ(count("Unit:drag"), 4);
    // The first finger's last place, although the second one moved in the same frame.
    EXPECT_EQ(Input::pointerPosition(), camera->worldToScreen(Vec3{-8, 3, 0}));
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].id, 1);  // the first finger is still the first touch
    finger(InputEvent::Kind::TouchUp, 1, {-8, 3});
    frames(1);
    EXPECT_EQ(count("Unit:up"), 1);
}

// The first finger pressed empty space and drags nothing, so a new finger that lands on a unit
// becomes the pointer.
TEST_F(FingerTest, ASecondFingerTakesThePointerFromOneAtRest) {
    finger(InputEvent::Kind::TouchDown, 1, {0, 6});  // on nothing
    frames(2);
    finger(InputEvent::Kind::TouchDown, 2, {-4, 0.5f});
    frames(1);
    finger(InputEvent::Kind::TouchUp, 2, {-4, 0.5f});
    frames(1);
    EXPECT_EQ(count("Unit:drag"), 1);
    EXPECT_EQ(count("Unit:up"), 1);
    finger(InputEvent::Kind::TouchUp, 1, {0, 6});
    frames(1);
    EXPECT_FALSE(Input::pointerUp()) << "the first finger is no longer the pointer";
}

// SDL can send mouse events made from touches, marked with SDL_TOUCH_MOUSEID. The touch itself
// arrives as its own event, so taking both would press twice.
TEST(Touches, SdlsMouseStandingInForAFingerIsNotASecondPointer) {
    Engine engine;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;
    translateSdlEvent(e, engine.input(), 1, 1, 1000, 1000);
    engine.frame(1.0 / 60);
    EXPECT_FALSE(Input::pointerDown());
    // The same event with another mouse id does press, which shows that the id alone made the
    // difference above.
    e.button.which = 0;  // a real mouse
    translateSdlEvent(e, engine.input(), 1, 1, 1000, 1000);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(Input::pointerDown());
}

TEST(Keys, DownAndUpLastOneFrameHeldLastsBetween) {
    Engine engine;
    engine.input().queue({InputEvent::Kind::KeyDown, {}, Key::P});
    engine.frame(1.0 / 60);
    EXPECT_TRUE(Input::getKeyDown(Key::P));
    EXPECT_TRUE(Input::getKey(Key::P));
    EXPECT_FALSE(Input::getKeyDown(Key::R));
    engine.frame(1.0 / 60);
    EXPECT_FALSE(Input::getKeyDown(Key::P));
    EXPECT_TRUE(Input::getKey(Key::P));
    engine.input().queue({InputEvent::Kind::KeyUp, {}, Key::P});
    engine.frame(1.0 / 60);
    EXPECT_TRUE(Input::getKeyUp(Key::P));
    EXPECT_FALSE(Input::getKey(Key::P));
}

TEST(Keys, NamesReadBothWays) {
    for (auto [name, key] :
         {std::pair{"escape", Key::Escape}, std::pair{"back", Key::Escape}, std::pair{"p", Key::P},
          std::pair{"r", Key::R}, std::pair{"7", Key::Num7}, std::pair{"f11", Key::F11},
          std::pair{"nonsense", Key::Unknown}})
        EXPECT_EQ(keyFromName(name), key) << name;
    // Two names read as Escape, but the key has one name going back.
    EXPECT_EQ(keyName(Key::Escape), "escape");
}

struct AspectCase {
    int w, h;
    float halfWidth, halfHeight;  // framed world extent for a camera of size 10
    Edges insets{};               // what the view is framed clear of
};

void PrintTo(const AspectCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << (c.insets == Edges{} ? "" : " inset");
}

class CameraAspect : public ::testing::TestWithParam<AspectCase> {};

// The framed part of the screen, less the insets, shows the size about the camera's position;
// the insets show the world beyond it.
TEST_P(CameraAspect, KeepsTheWholeWidthOnNarrowScreens) {
    // The two opposite corners of the framed area are turned into world points. With the camera at
    // the origin they lie at minus and plus the half extents, and screen y runs downwards, hence
    // the signs.
    const AspectCase& c = GetParam();
    CameraView view{{0, 0, -30}, 10, c.insets};
    Vec3 topLeft = view.screenToWorld({c.insets.left, c.insets.top}, 0, c.w, c.h);
    Vec3 bottomRight = view.screenToWorld(
        {float(c.w) - c.insets.right, float(c.h) - c.insets.bottom}, 0, c.w, c.h);
    EXPECT_NEAR(-topLeft.x, c.halfWidth, 1e-3f);
    EXPECT_NEAR(topLeft.y, c.halfHeight, 1e-3f);
    EXPECT_NEAR(bottomRight.x, c.halfWidth, 1e-3f);
    EXPECT_NEAR(-bottomRight.y, c.halfHeight, 1e-3f);
    // A point sent to the screen and back must return to itself, insets included.
    Vec2 back = view.worldToScreen({3, -2, 0}, c.w, c.h);
    Vec3 again = view.screenToWorld(back, 0, c.w, c.h);
    EXPECT_NEAR(again.x, 3, 1e-3f);
    EXPECT_NEAR(again.y, -2, 1e-3f);
}

// A camera of size 10 is promised 160/9, about 17.8, of half width. Wider areas keep half height
// 10: 2400x1080 less 180 on top is 2400x900, so half width is 10 * 2400 / 900 = 26.7. Narrower
// ones keep the width and grow in height: 1920 less 120 and 200 leaves 1600x1080, so half height
// is 17.8 * 1080 / 1600 = 12.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraAspect,
    ::testing::Values(AspectCase{1920, 1080, 160.0f / 9, 10},
                      AspectCase{2400, 1080, 2400.0f / 108, 10},
                      AspectCase{1024, 768, 160.0f / 9, 160.0f / 9 * 0.75f},
                      AspectCase{1080, 1920, 160.0f / 9, 160.0f / 9 * 16 / 9},
                      // Framed under a top row: wide, then narrow.
                      AspectCase{2400, 1080, 2400.0f / 90, 10, {0, 180, 0, 0}},
                      AspectCase{1024, 768, 160.0f / 9, 160.0f / 9 * 668 / 1024, {0, 100, 0, 0}},
                      AspectCase{
                          1920, 1080, 160.0f / 9, 160.0f / 9 * 1080 / 1600, {120, 0, 200, 0}}));

}  // namespace
