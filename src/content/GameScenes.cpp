#include "content/GameScenes.h"

#include "content/GalleryScene.h"
#include "content/Sounds.h"
#include "engine/Scenes.h"

namespace content {

void boot(engine::SceneManager& scenes) {
    Sounds::get().prepareInBackground();
    // Outside the scene list's positions: reached only by name.
    scenes.add(-1, "Gallery", buildGallery);
}

}  // namespace content
