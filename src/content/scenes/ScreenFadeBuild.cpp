#include "content/scenes/ScreenFadeBuild.h"

#include "content/art/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/RectTransform.h"
#include "shell/ScreenFade.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {
constexpr int kFadeOrder = 940;  // over the screens and the notice, under the adverts
}

void buildScreenFade() {
    GameObject& canvas = ui::canvas("ScreenFade", kFadeOrder);
    canvas.getComponent<Canvas>()->area = Canvas::Area::Whole;
    auto& fade = canvas.addComponent<game::ScreenFade>();
    Image& veil = ui::image(canvas, "screenVeil", ui::Centre, {}, {1920, 1080}, nullptr, pal::ink);
    veil.gameObject().getComponent<RectTransform>()->fill();
    veil.raycastTarget = false;  // a look, not a wall: presses reach the screen below
    fade.veil = &veil;
}

}  // namespace content
