#include "content/GameScenes.h"

#include "content/Art.h"
#include "content/GalleryScene.h"
#include "content/MatchScene.h"
#include "content/MusicPlayerBuild.h"
#include "content/Sounds.h"
#include "engine/Scenes.h"
#include "shell/SavedKeys.h"

namespace content {

void boot(engine::SceneManager& scenes) {
    Sounds::get().prepareInBackground();
    Art::get().prepareInBackground();
    scenes.setBootstrap(buildMusicPlayer);
    scenes.add(-1, game::scenes::Game, buildMatchScene);
    scenes.add(-1, game::scenes::Penalty, buildPenaltyScene);
    // Outside the scene list's positions: reached only by name.
    scenes.add(-1, "Gallery", buildGallery);
}

}  // namespace content
