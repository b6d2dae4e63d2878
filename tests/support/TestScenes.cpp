/*
 * Builds two small scenes out of engine objects and a few components that make their state
 * observable. The components count input or draw random numbers, then expose the results through
 * publishState and, in places, the log. Registration stores a builder function for each scene, and
 * the objects come into being when a builder runs.
 */
#include "support/TestScenes.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/UiElements.h"

using namespace engine;

namespace testing_support {

namespace {

// Counts pointer events on its object. Neither count is reset on release, so the logged figure is
// a running total: drags of 3 and then 2 moves log 3, then 5.
class DragRecorder : public Component {
  public:
    int drags = 0;
    int ups = 0;
    void onPointerDrag() override { ++drags; }
    void onPointerUp() override {
        ++ups;
        Debug::log("Unit released after " + formatNumber(drags) + " drags");
    }
    void publishState(PublishedState& s) const override {
        s.set("drags", drags);
        s.set("ups", ups);
    }
};

// Counts the clicks of the pause button.
class PauseCounter : public Component {
  public:
    int clicks = 0;
    void publishState(PublishedState& s) const override { s.set("pauseClicks", clicks); }
};

// Draws from the seeded generator and shows what it drew, so runs can be compared.
class Referee : public Component {
  public:
    // Stays -1 until start() runs; draws begin at 0, so the two cannot be confused.
    int draw = -1;
    float shootTime = 0;
    void start() override {
        // Both draws come from the same generator, so swapping them or adding another before them
        // changes the values a given seed yields.
        draw = Random::range(0, 1000);
        shootTime = Random::range(10.0f, 20.0f);
        Debug::log("Referee drew " + formatNumber(draw));
    }
    void update() override {
        if (Input::getKeyDown(Key::P)) Debug::log("P pressed");
    }
    void publishState(PublishedState& s) const override {
        s.set("draw", draw);
        s.set("shootTime", shootTime);
        // The frame count stands in for a round, giving a number that moves as frames pass, while
        // the list below stays fixed.
        s.set("round", static_cast<int>(Time::frameCount()));
        s.setList("lights", std::vector<int>{1, 0, 2});
    }
};

// Makes a round physics body and returns it, so that the caller can chain further components, as
// the unit does with its DragRecorder.
GameObject& disc(const std::string& name, const std::string& tag, Vec3 at, float radius) {
    GameObject& o = GameObject::create(name, tag);
    o.transform().setPosition(at);
    o.addComponent<Rigidbody>().linearDrag = 0.5f;
    o.addComponent<CircleCollider>().radius = radius;
    return o;
}

}  // namespace

void registerTestScenes(SceneManager& scenes) {
    scenes.add(0, "Arena", [] {
        GameObject& cam = GameObject::create("Main Camera", "MainCamera");
        cam.transform().setPosition({0, 0, -30});
        Camera& camera = cam.addComponent<Camera>();
        camera.orthographicSize = 10;
        camera.backgroundColor = Color::rgb8(40, 120, 60);
        // The ball's radius is half the unit's. They start 4 apart with radii adding up to 1.35,
        // so they don't touch at first.
        disc("Ball", "ball", {0, 0, -0.5f}, 0.45f);
        disc("Unit", "Player", {-4, 0, -0.5f}, 0.9f).addComponent<DragRecorder>();
        GameObject::create("Referee", "GameController").addComponent<Referee>();

        GameObject& canvas = GameObject::create("Hud");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& pause = GameObject::create("PauseButton", "", &canvas);
        pause.addComponent<RectTransform>().place({1, 1}, {-20, -20}, {160, 80});
        pause.addComponent<Image>();
        // Added before the button because the click listener captures this component by reference.
        // The counter must therefore outlive any click; both sit on the same object.
        auto& counter = pause.addComponent<PauseCounter>();
        pause.addComponent<Button>().addListener([&counter] { ++counter.clicks; });
        GameObject& label = GameObject::create("PauseLabel", "", &pause);
        label.addComponent<RectTransform>().fill();
        label.addComponent<Text>().text = "Pause";
    });
    scenes.add(1, "Second", [] { GameObject::create("Nothing"); });
}

}  // namespace testing_support
