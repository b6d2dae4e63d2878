#pragma once

namespace engine {
class SceneManager;
}

namespace content {

// Puts every scene of the game in the scene list, by name and list position.
void registerGameScenes(engine::SceneManager& scenes);

}  // namespace content
