#pragma once

namespace engine {
class Engine;
}

namespace content {

// Starts the game's content in the engine it is handed: puts every scene in the scene list,
// by name and list position, and begins preparing the pictures and sounds in the background.
void boot(engine::Engine& running);

}  // namespace content
