// Every scene of the game's list is played by the random-input run and the saved-extremes
// sweep and looked at by the screen sweeps: a scene added to the list and to any of them not
// fails here, naming which.
#include <gtest/gtest.h>

#include <algorithm>

#include "flows/EveryScene.h"
#include "flows/EveryScreen.h"

namespace {

using testing_support::DriverSession;

template <class List, class Scene>
bool holds(const List& list, const std::string& scene, Scene sceneOf) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& e) { return scene == sceneOf(e); });
}

TEST(EveryScene, IsPlayedByTheMonkeyAndTheExtremesAndLookedAtByTheScreenSweeps) {
    DriverSession game(1);
    std::vector<std::string> scenes = game.engine.scenes().listed();
    ASSERT_GT(scenes.size(), 10u);
    for (const std::string& scene : scenes) {
        EXPECT_TRUE(
            holds(testing_support::monkeyCases(), scene, [](const auto& c) { return c.scene; }))
            << scene << " has no case in monkeyCases (tests/flows/EveryScene.h)";
        EXPECT_TRUE(
            holds(testing_support::extremesScenes(), scene, [](const char* s) { return s; }))
            << scene << " is not in extremesScenes (tests/flows/EveryScene.h)";
        EXPECT_TRUE(
            holds(testing_support::everyScreen(), scene, [](const auto& s) { return s.scene; }))
            << scene << " has no screen in everyScreen (tests/flows/EveryScreen.h)";
    }
}

// A screen stands in the scene it names, so that the test above means what it says.
TEST(EveryScene, EachScreenOfTheSweepsStandsInTheSceneItNames) {
    for (const auto& screen : testing_support::everyScreen()) {
        DriverSession game(1);
        screen.open(game);
        EXPECT_EQ(game.scene(), screen.scene) << screen.name;
        EXPECT_TRUE(game.visible(screen.mustShow)) << screen.name;
    }
}

}  // namespace
