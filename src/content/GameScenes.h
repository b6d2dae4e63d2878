#pragma once

namespace engine {
class SceneManager;
}

namespace content {

// Starts the game's content: puts every scene in the scene list, by name and list position,
// and begins preparing the pictures and sounds in the background.
void boot(engine::SceneManager& scenes);

}  // namespace content
