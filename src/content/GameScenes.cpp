#include "content/GameScenes.h"

#include "content/GalleryScene.h"
#include "engine/Scenes.h"

namespace content {

void registerGameScenes(engine::SceneManager& scenes) {
    // Outside the scene list's positions: reached only by name.
    scenes.add(-1, "Gallery", buildGallery);
}

}  // namespace content
