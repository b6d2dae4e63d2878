/*
 * Checks when components are woken, started, updated, disabled and destroyed, and in what order.
 * Components write a line into a shared event list from their hooks, and a test compares that list
 * with the exact sequence it expects. Loading a scene builds it and also runs its first frame, so
 * lists and counts taken after a load include one frame beyond those the test asks for. The second
 * half does the same for the order of updates while components are switched, added, cloned and
 * destroyed in the middle of a pass.
 */
#include <algorithm>
#include <functional>

#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Probe;

namespace {

using Events = std::vector<std::string>;

// Returns the labels of the lines for one hook, in the order they happened: "a:update" with hook
// "update" gives "a". The size test comes first because the index of the colon would otherwise
// wrap below zero on a short line, and the colon test makes sure the whole hook name matched.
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
    // Keeps later frames from spawning again.
    bool done = false;
    explicit Spawner(Events* e) : events(e) {}
    void update() override {
        if (done) return;
        done = true;
        GameObject::create("Spawned").addComponent<Probe>(events, "spawned");
        // Written after addComponent returns, so its place in the list shows that awake and
        // onEnable had already run inside that call.
        events->push_back("spawner:spawned");
    }
};

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, SceneObjectsWakeInCreationOrderAfterTheWholeSceneIsBuilt) {
    loadScene("S", [this] {
        GameObject::create("A").addComponent<Probe>(&events, "a");
        // Falls between the two objects; "a:awake" coming after it proves that waking waits until
        // the build function has finished.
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
    // Three frames here and the one run by the load.
    EXPECT_EQ(only(events, "update").size(), 4u);
    auto firstUpdate = std::find(events.begin(), events.end(), "a:update");
    auto start = std::find(events.begin(), events.end(), "a:start");
    EXPECT_LT(start, firstUpdate);
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameIsAwakeAtOnceAndStartsNextFrame) {
    loadScene("S", [this] { GameObject::create("Spawner").addComponent<Spawner>(&events); });
    // No start and no update for the new object in the frame that made it: those wait for the next
    // one.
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
    // Neither awake nor start comes a second time, and the two hidden frames leave nothing behind
    // but the onDisable.
    EXPECT_EQ(events, (Events{"a:onDisable", "a:onEnable", "a:update", "a:lateUpdate"}));
}

TEST_F(LifecycleTest, HiddenObjectWakesWhenFirstShown) {
    GameObject* panel = nullptr;
    loadScene("S", [&] {
        panel = &GameObject::create("Panel");
        panel->addComponent<Probe>(&events, "panel");
        panel->setActive(false);
    });
    // The load has run a frame, yet an object hidden while being built has not even been woken.
    EXPECT_TRUE(events.empty());
    panel->setActive(true);
    // Waking happens inside setActive itself; start is still to come, since no frame has run.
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
    // Enabling calls onEnable at once; updates resume with the next frame.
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
    // The finds pass over a destroyed object and its children immediately, although the objects
    // live on until the end of the frame.
    EXPECT_EQ(GameObject::findWithTag("thing"), nullptr);
    EXPECT_EQ(GameObject::find("Child"), nullptr);
    frames(1);
    // The child goes with its parent, after it.
    EXPECT_EQ(only(events, "onDestroy"), (Events{"a", "child"}));
    EXPECT_TRUE(only(events, "update").empty());
    EXPECT_EQ(engine.world().liveCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    loadScene("S", [&] {
        GameObject& a = GameObject::create("A");
        a.addComponent<Probe>(&events, "a");
        // At sixty frames a second 0.5 s is 30 frames. Counting the one run by the load, the
        // checks below come after 29 and after 31, one on each side of the deadline.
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
        // Carries the same tag but is inactive, so neither the tag search nor the search by name
        // may return it.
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
    // Only the clone's hooks are wanted below, not those from loading the original.
    events.clear();
    GameObject& copy = GameObject::instantiate(*original, {3, 4, -0.5f}, Quat::identity());
    EXPECT_EQ(copy.name, "Unit(Clone)");
    EXPECT_EQ(copy.tag, "Player");
    EXPECT_EQ(copy.transform().position(), (Vec3{3, 4, -0.5f}));
    ASSERT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(copy.transform().child(0)->gameObject().name, "Ring");
    // The child keeps its local offset under the new parent: -0.5 and -0.1 give -0.6.
    EXPECT_FLOAT_EQ(copy.transform().child(0)->position().z, -0.6f);
    ASSERT_NE(copy.getComponent<Probe>(), nullptr);
    // The clone has a component of its own, not a share in the original's.
    EXPECT_NE(copy.getComponent<Probe>(), original->getComponent<Probe>());
    // The label was copied too, so these are the clone's lines, and it was awake before
    // instantiate returned.
    EXPECT_EQ(events, (Events{"unit:awake", "unit:onEnable"}));
}

TEST_F(LifecycleTest, ChildIndexOutOfRangeIsAnErrorNotACrash) {
    loadScene("S", [&] { GameObject::create("Lonely"); });
    // Asking for a missing child gives null and an error line in the log.
    EXPECT_EQ(GameObject::find("Lonely")->transform().child(3), nullptr);
    EXPECT_TRUE(loggedError("has no child 3"));
}

}  // namespace

namespace {

// Notes its update, then does whatever the test asks of it in that update.
class Actor : public Component {
  public:
    Events* events = nullptr;
    std::string label;
    // Runs after the label is written, so a component that switches itself off here still appears
    // in that frame's list.
    std::function<void()> onUpdate;
    Actor(Events* e, std::string name) : events(e), label(std::move(name)) {}
    void update() override {
        events->push_back(label);
        if (onUpdate) onUpdate();
    }
};

// Only update is overridden: the class takes part in no other pass.
class UpdateOnly : public Component {
  public:
    int* updates = nullptr;
    explicit UpdateOnly(int* n) : updates(n) {}
    void update() override { ++*updates; }
};

// Three objects A, B and C with one actor each, and a second one added to A later. The tests
// change them and read the order of one frame's updates.
class HookOrderTest : public EngineTest {
  protected:
    Actor* a1 = nullptr;
    Actor* a2 = nullptr;
    Actor* b1 = nullptr;
    Actor* c1 = nullptr;
    void build() {
        loadScene("S", [this] {
            GameObject& a = GameObject::create("A");
            GameObject& b = GameObject::create("B");
            GameObject& c = GameObject::create("C");
            // Added in the reverse of the order in which the objects were created, so running in
            // the order of adding would give a different list from running by object.
            c1 = &c.addComponent<Actor>(&events, "c1");
            b1 = &b.addComponent<Actor>(&events, "b1");
            a1 = &a.addComponent<Actor>(&events, "a1");
        });
        frames(1);
        // Added while the game runs, to the first object: it still runs with that object.
        a2 = &a1->gameObject().addComponent<Actor>(&events, "a2");
        // Lets a2 start, so that it takes part in the frames the tests look at.
        frames(1);
        events.clear();
    }
    // Clears the list first, so the result holds a single frame.
    Events updatesOfOneFrame() {
        events.clear();
        frames(1);
        return events;
    }
};

TEST_F(HookOrderTest, UpdatesRunByObjectThenByComponentWhateverOrderTheyWentLiveIn) {
    build();
    EXPECT_EQ(updatesOfOneFrame(), (Events{"a1", "a2", "b1", "c1"}));
    // Switched off and on again, a component keeps its place.
    a1->setEnabled(false);
    // One is switched off through its component and the other through its object; both must come
    // back to their old places.
    b1->gameObject().setActive(false);
    EXPECT_EQ(updatesOfOneFrame(), (Events{"a2", "c1"}));
    b1->gameObject().setActive(true);
    a1->setEnabled(true);
    EXPECT_EQ(updatesOfOneFrame(), (Events{"a1", "a2", "b1", "c1"}));
}

TEST_F(HookOrderTest, ChangesDuringAPassActAsIfEveryObjectWereVisitedInTurn) {
    build();
    // b1 switches off the one behind it and itself, and switches the first back on.
    a1->setEnabled(false);
    // When b1 runs, a1's turn has passed and c1's has not. So c1 misses this frame, a1 waits for
    // the next one, and b1 has already written its line.
    b1->onUpdate = [this] {
        c1->setEnabled(false);
        a1->setEnabled(true);
        b1->setEnabled(false);
    };
    EXPECT_EQ(updatesOfOneFrame(), (Events{"a2", "b1"}));
    EXPECT_EQ(updatesOfOneFrame(), (Events{"a1", "a2"}));
    b1->onUpdate = nullptr;
    // A component switching itself off does not cost the next one its turn.
    a1->onUpdate = [this] { a1->setEnabled(false); };
    // Only b1 is off now, and a1 will switch itself off during the pass.
    c1->setEnabled(true);
    EXPECT_EQ(updatesOfOneFrame(), (Events{"a1", "a2", "c1"}));
    // One switched back on behind the current one runs in the same pass.
    a2->onUpdate = [this] { b1->setEnabled(true); };
    // a1 is still off from its own update in the frame before, and b1 gets its turn because it
    // comes after a2.
    EXPECT_EQ(updatesOfOneFrame(), (Events{"a2", "b1", "c1"}));
}

TEST_F(HookOrderTest, DestroyedAndClonedComponentsLeaveAndJoinInOrder) {
    build();
    b1->onUpdate = [this] { GameObject::destroy(a1->gameObject()); };
    // Unlike switching off, destroying A takes effect at the end of the frame, so this list is
    // still complete.
    EXPECT_EQ(updatesOfOneFrame(), (Events{"a1", "a2", "b1", "c1"}));
    // The callback reaches A through a1, which no longer exists after that frame, so it must go
    // before b1 runs again.
    b1->onUpdate = nullptr;
    EXPECT_EQ(updatesOfOneFrame(), (Events{"b1", "c1"}));
    GameObject::instantiate(b1->gameObject());  // the newest object runs last
    // The clone starts in this frame; the next one shows its settled place.
    frames(1);
    // The second b1 is the clone, which copied the label; it follows c1 because its object is
    // newer than C.
    EXPECT_EQ(updatesOfOneFrame(), (Events{"b1", "c1", "b1"}));
}

TEST_F(HookOrderTest, AComponentWithoutAnUpdateStillStartsAndOneWithOnlyAnUpdateRuns) {
    int updates = 0;
    Probe* probe = nullptr;
    loadScene("S", [&] {
        GameObject& o = GameObject::create("O");
        o.addComponent<UpdateOnly>(&updates);
        probe = &o.addComponent<Probe>(&events, "p");
    });
    frames(3);
    // One from the load's own frame and three from the frames above.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(probe->count("start"), 1);
}

}  // namespace
