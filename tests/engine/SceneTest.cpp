/*
 * Checks how scenes replace one another, by registering two small scenes and stepping the engine
 * frame by frame. A load is only a request: the builder given to add() runs once the next frame
 * begins, so the tests step at least one frame before they expect the new scene. The Probe in the
 * menu scene writes its hooks into the fixture's events, which is how the order of the teardown
 * becomes visible.
 */
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Probe;

namespace {

// Counts its own frames in a sequence, so a test can see it live on across loads.
class Ticker : public Component {
  public:
    int ticks = 0;
    void start() override { startSequence(tick()); }

  private:
    Sequence tick() {
        for (;;) {
            co_await Wait::frame();
            ++ticks;
        }
    }
};

class SceneTest : public EngineTest {
  protected:
    void SetUp() override {
        engine.scenes().add(0, "Loading", [] { GameObject::create("LoadingThing"); });
        engine.scenes().add(1, "Menu-c#", [this] {
            GameObject::create("MenuThing").addComponent<Probe>(&events, "menu");
        });
    }
};

TEST_F(SceneTest, ALoadAskedForDuringAFrameTakesEffectAtTheStartOfTheNext) {
    engine.scenes().load(0);
    frames(1);
    ASSERT_EQ(engine.scenes().activeName(), "Loading");
    Scenes::load("Menu-c#");
    EXPECT_EQ(Scenes::activeName(), "Loading");
    EXPECT_NE(GameObject::find("LoadingThing"), nullptr);
    frames(1);
    EXPECT_EQ(Scenes::activeName(), "Menu-c#");
    EXPECT_EQ(Scenes::activeIndex(), 1);
    EXPECT_EQ(GameObject::find("LoadingThing"), nullptr);
    EXPECT_NE(GameObject::find("MenuThing"), nullptr);
}

TEST_F(SceneTest, KeptObjectsSurviveWithTheirRunningSequences) {
    engine.scenes().load(0);
    frames(1);
    GameObject& player = GameObject::create("MusicPlayer");
    Ticker& ticker = player.addComponent<Ticker>();
    GameObject::keepAcrossLoads(player);
    frames(3);
    // Only the difference is checked, so the test does not depend on the frame in which start()
    // first runs. All 3 frames after the load must count, the one that swaps the scenes included.
    int before = ticker.ticks;
    Scenes::load(1);
    frames(3);
    EXPECT_EQ(GameObject::find("MusicPlayer"), &player);
    EXPECT_EQ(ticker.ticks, before + 3);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorLineAndTheSceneStays) {
    engine.scenes().load(0);
    frames(1);
    EXPECT_FALSE(Scenes::load("Tournament-c#"));
    EXPECT_FALSE(Scenes::load(7));
    frames(2);
    EXPECT_EQ(Scenes::activeName(), "Loading");
    EXPECT_NE(GameObject::find("LoadingThing"), nullptr);
    EXPECT_TRUE(loggedError("\"Tournament-c#\""));
    EXPECT_TRUE(loggedError("no such position"));
}

TEST_F(SceneTest, LeavingASceneDisablesAndDestroysItsObjects) {
    engine.scenes().load(1);
    frames(1);
    // Drops what the menu's Probe recorded while it was starting, so that the comparison sees only
    // what leaving the scene adds.
    events.clear();
    Scenes::load(0);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"menu:onDisable", "menu:onDestroy"}));
}

TEST_F(SceneTest, TimeSinceLevelLoadStartsAgainWithEachScene) {
    engine.scenes().load(0);
    frames(60);  // the frame that builds a scene is its first
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4f);
    Scenes::load(1);
    frames(30);
    // 30 frames of 1/60 s since the load give 0.5, while time() runs on through the load: (60 +
    // 30) / 60 = 1.5.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-4f);
}

}  // namespace
