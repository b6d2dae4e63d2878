#include "content/GameScenes.h"

#include "content/ContentVersion.h"
#include "content/art/Art.h"
#include "content/scenes/AdsBuild.h"
#include "content/scenes/GalleryScene.h"
#include "content/scenes/MatchScene.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/MusicPlayerBuild.h"
#include "content/scenes/NoticeBuild.h"
#include "content/scenes/ScreenFadeBuild.h"
#include "content/scenes/ShopScenes.h"
#include "content/sound/Sounds.h"
#include "engine/DiskCache.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "online/OnlineSession.h"
#include "sdk/HouseAds.h"
#include "shell/SavedKeys.h"

namespace content {

void boot(engine::Engine& running) {
    // Before anything is made: what earlier runs kept is read back instead of made again.
    const std::string& kept = running.cacheFolder();
    if (kept.empty())
        engine::DiskCache::close();
    else
        engine::DiskCache::open(kept, kContentVersion);
    Sounds::get().prepareInBackground();
    Art::get().prepareInBackground();
    // The house networks serve nothing until told: the program fills them in a window, the
    // driver as a test asks.
    sdk::HouseAds::resetSettings();
    running.addLowMemoryHandler([] {
        int dropped = Art::get().dropUnused();
        engine::Debug::log("Low memory: " + std::to_string(dropped) +
                           " pictures let go, to be painted again when needed");
    });
    engine::SceneManager& scenes = running.scenes();
    // The run-wide objects exist whichever scene comes first.
    scenes.setBootstrap([] {
        buildMusicPlayer();
        buildAdCoordinator();
        buildNotice();
        buildAchievementToast();
        buildScreenFade();
        engine::GameObject::create("OnlinePoller").addComponent<game::OnlinePoller>();
    });
    namespace s = game::scenes;
    // The scene list, in its order: the loading screen first, the main menu next.
    scenes.add(s::LoadingIndex, s::Loading, buildLoadingScene);
    scenes.add(s::MenuIndex, s::Menu, buildMenuScene);
    scenes.add(2, s::Config, buildConfigScene);
    scenes.add(3, s::PlayerShuffle, buildShuffleScene);
    scenes.add(4, s::Leagues, buildLeagueScene);
    scenes.add(5, s::Tournament, buildTournamentScene);
    scenes.add(6, s::Game, buildMatchScene);
    scenes.add(7, s::Penalty, buildPenaltyScene);
    scenes.add(8, s::Shop, buildShopScene);
    scenes.add(9, s::ShopTeam, buildTeamShopScene);
    scenes.add(10, s::ShopFormation, buildFormationShopScene);
    scenes.add(11, s::BuyCoinPack, buildCoinShopScene);
    scenes.add(12, s::Lesson, buildLessonScene);
    scenes.add(13, s::Records, buildRecordsScene);
    // Outside the scene list's positions: reached only by name.
    scenes.add(-1, "Gallery", buildGallery);
}

}  // namespace content
