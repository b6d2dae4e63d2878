#include "content/GameScenes.h"

#include "engine/Scenes.h"

namespace content {

void registerGameScenes(engine::SceneManager& /*scenes*/) {
    // The game's scenes join the list as they are built.
}

}  // namespace content
