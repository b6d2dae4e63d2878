// The loading screen: the game's title, a spinning ball and the loading bar.
#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/AdsBuild.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/MusicPlayerBuild.h"
#include "content/ui/ScreenFrame.h"
#include "fx/Rotator.h"
#include "menus/Preloader.h"

namespace content {

using namespace engine;
namespace pal = palette;

// The screen is only laid out here; the bar and its label are then handed to the Preloader
// component, so both must exist before the last lines.
void buildLoadingScene() {
    // The run's one player and ad coordinator; a second copy gives way to the first.
    buildMusicPlayer();
    // Like the music player, this is made anew whenever the scene is built, and relies on the
    // extra copy giving way.
    buildAdCoordinator();
    GameObject& root = screen::begin("");
    ui::text(root, "GameTitle", "TABLE FOOTBALL", ui::Centre, {0, 300}, {1500, 170}, 140, pal::gold,
             true);
    ui::text(root, "Tagline", "Flick. Pass. Score.", ui::Centre, {0, 190}, {1000, 70}, 44,
             pal::cream);
    Image& ball = ui::image(root, "SpinningBall", ui::Centre, {0, -30}, {240, 240},
                            Art::get().sprite(Sprite::Ball));
    ball.round = true;
    ball.gameObject().addComponent<game::Rotator>().speed = 160;

    // The dark back shares the bar's place and size and is made first, so it shows as the part
    // still to load.
    ui::image(root, "LoadingBarBack", ui::Centre, {0, -300}, {1000, 44}, nullptr, pal::ink);
    Image& bar =
        ui::image(root, "foreground", ui::Centre, {0, -300}, {1000, 44}, nullptr, pal::gold);
    bar.fillMethod = Image::Fill::Horizontal;
    // Starts empty, in step with the label's 0%.
    bar.fillAmount = 0;
    Text& label = ui::text(root, "percentageText", "LOADING - 0%", ui::Centre, {0, -380}, {800, 64},
                           40, pal::cream, true);

    GameObject& holder = GameObject::create("Preloader");
    auto& preloader = holder.addComponent<game::Preloader>();
    // Plain pointers to objects of this scene.
    preloader.foreground = &bar;
    preloader.percentageText = &label;
}

}  // namespace content
