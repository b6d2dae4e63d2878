#pragma once

namespace engine {
class SceneManager;
}

namespace testing_support {

// Small scenes for driver and process tests: "Arena" at list position 0 with a camera, a
// ball and a unit that records pointer drags, and an empty "Second" at position 1.
void registerTestScenes(engine::SceneManager& scenes);

}  // namespace testing_support
