#include <algorithm>

#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Probe;

namespace {

using Events = std::vector<std::string>;

Events only(const Events& all, const std::string& hook) {
    Events out;
    for (const auto& e : all)
        if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
            e[e.size() - hook.size() - 1] == ':')
            out.push_back(e.substr(0, e.size() - hook.size() - 1));
    return out;
}

// Spawns a probe object from inside update, once.
class Spawner : public Component {
  public:
    Events* events = nullptr;
    bool done = false;
    explicit Spawner(Events* e) : events(e) {}
    void update() override {
        if (done) return;
        done = true;
        GameObject::create("Spawned").addComponent<Probe>(events, "spawned");
        events->push_back("spawner:spawned");
    }
};

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, SceneObjectsWakeInCreationOrderAfterTheWholeSceneIsBuilt) {
    loadScene("S", [this] {
        GameObject::create("A").addComponent<Probe>(&events, "a");
        events.push_back("built-a");
        GameObject::create("B").addComponent<Probe>(&events, "b");
    });
    Events firstFrame(events.begin(), events.end());
    EXPECT_EQ(firstFrame,
              (Events{"built-a", "a:awake", "a:onEnable", "b:awake", "b:onEnable", "a:start",
                      "b:start", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    loadScene("S", [this] { GameObject::create("A").addComponent<Probe>(&events, "a"); });
    frames(3);
    EXPECT_EQ(only(events, "start").size(), 1u);
    EXPECT_EQ(only(events, "update").size(), 4u);
    auto firstUpdate = std::find(events.begin(), events.end(), "a:update");
    auto start = std::find(events.begin(), events.end(), "a:start");
    EXPECT_LT(start, firstUpdate);
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameIsAwakeAtOnceAndStartsNextFrame) {
    loadScene("S", [this] { GameObject::create("Spawner").addComponent<Spawner>(&events); });
    Events expected{"spawned:awake", "spawned:onEnable", "spawner:spawned"};
    EXPECT_EQ(events, expected);
    frames(1);
    EXPECT_EQ(events[3], "spawned:start");
    EXPECT_EQ(events[4], "spawned:update");
}

TEST_F(LifecycleTest, ActiveFlagDrivesEnableAndDisable) {
    GameObject* a = nullptr;
    loadScene("S", [&] {
        a = &GameObject::create("A");
        a->addComponent<Probe>(&events, "a");
    });
    events.clear();
    a->setActive(false);
    frames(2);
    a->setActive(true);
    frames(1);
    EXPECT_EQ(events, (Events{"a:onDisable", "a:onEnable", "a:update", "a:lateUpdate"}));
}

TEST_F(LifecycleTest, HiddenObjectWakesWhenFirstShown) {
    GameObject* panel = nullptr;
    loadScene("S", [&] {
        panel = &GameObject::create("Panel");
        panel->addComponent<Probe>(&events, "panel");
        panel->setActive(false);
    });
    EXPECT_TRUE(events.empty());
    panel->setActive(true);
    EXPECT_EQ(events, (Events{"panel:awake", "panel:onEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsItsObject) {
    Probe* probe = nullptr;
    loadScene("S", [&] { probe = &GameObject::create("A").addComponent<Probe>(&events, "a"); });
    probe->setEnabled(false);
    events.clear();
    frames(2);
    EXPECT_TRUE(events.empty());
    probe->setEnabled(true);
    EXPECT_EQ(events, (Events{"a:onEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* a = nullptr;
    loadScene("S", [&] {
        a = &GameObject::create("A", "thing");
        a->addComponent<Probe>(&events, "a");
        GameObject::create("Child", "", a).addComponent<Probe>(&events, "child");
    });
    events.clear();
    GameObject::destroy(*a);
    EXPECT_EQ(GameObject::findWithTag("thing"), nullptr);
    EXPECT_EQ(GameObject::find("Child"), nullptr);
    frames(1);
    EXPECT_EQ(only(events, "onDestroy"), (Events{"a", "child"}));
    EXPECT_TRUE(only(events, "update").empty());
    EXPECT_EQ(engine.world().liveCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    loadScene("S", [&] {
        GameObject& a = GameObject::create("A");
        a.addComponent<Probe>(&events, "a");
        GameObject::destroy(a, 0.5f);
    });
    frames(28);
    EXPECT_NE(GameObject::find("A"), nullptr);
    frames(2);
    EXPECT_EQ(GameObject::find("A"), nullptr);
    EXPECT_EQ(only(events, "onDestroy").size(), 1u);
}

TEST_F(LifecycleTest, FindsSeeActiveObjectsInCreationOrder) {
    loadScene("S", [&] {
        GameObject::create("U1", "Player").addComponent<Probe>(&events, "u1");
        GameObject::create("Other", "Opponent");
        GameObject::create("U2", "Player").setActive(false);
        GameObject::create("U3", "Player").addComponent<Probe>(&events, "u3");
    });
    auto players = GameObject::findGameObjectsWithTag("Player");
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->name, "U1");
    EXPECT_EQ(players[1]->name, "U3");
    EXPECT_EQ(GameObject::findWithTag("Player")->name, "U1");
    EXPECT_EQ(GameObject::find("U2"), nullptr);
    EXPECT_EQ(GameObject::findObjectOfType<Probe>()->label, "u1");
    EXPECT_EQ(GameObject::findObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(GameObject::findWithTag("Nobody"), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesSettingsComponentsAndChildren) {
    GameObject* original = nullptr;
    loadScene("S", [&] {
        original = &GameObject::create("Unit", "Player");
        original->addComponent<Probe>(&events, "unit");
        GameObject& ring = GameObject::create("Ring", "", original);
        ring.transform().setLocalPosition({0, 0, -0.1f});
    });
    events.clear();
    GameObject& copy = GameObject::instantiate(*original, {3, 4, -0.5f}, Quat::identity());
    EXPECT_EQ(copy.name, "Unit(Clone)");
    EXPECT_EQ(copy.tag, "Player");
    EXPECT_EQ(copy.transform().position(), (Vec3{3, 4, -0.5f}));
    ASSERT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(copy.transform().child(0)->gameObject().name, "Ring");
    EXPECT_FLOAT_EQ(copy.transform().child(0)->position().z, -0.6f);
    ASSERT_NE(copy.getComponent<Probe>(), nullptr);
    EXPECT_NE(copy.getComponent<Probe>(), original->getComponent<Probe>());
    EXPECT_EQ(events, (Events{"unit:awake", "unit:onEnable"}));
}

TEST_F(LifecycleTest, ChildIndexOutOfRangeIsAnErrorNotACrash) {
    loadScene("S", [&] { GameObject::create("Lonely"); });
    EXPECT_EQ(GameObject::find("Lonely")->transform().child(3), nullptr);
    EXPECT_TRUE(loggedError("has no child 3"));
}

}  // namespace
