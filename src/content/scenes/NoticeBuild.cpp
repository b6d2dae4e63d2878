#include "content/scenes/NoticeBuild.h"

#include "content/art/Palette.h"
#include "content/ui/UiBuild.h"
#include "fx/FadeIn.h"
#include "shell/Notice.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {
constexpr int kNoticeOrder = 900;  // over every screen, under the adverts and their overlay
}

void buildNotice() {
    GameObject& canvas = ui::canvas("Notice", kNoticeOrder);
    auto& notice = canvas.addComponent<game::Notice>();
    Image& plate = ui::panel(canvas, "noticePanel", ui::Bottom, {0, 150}, {1720, 150});
    plate.raycastTarget = false;  // a message, not a wall: presses reach the screen below
    Text& text = ui::text(plate.gameObject(), "noticeText", "", ui::Centre, {0, 2}, {1640, 130}, 38,
                          pal::cream, true);
    text.wrap = true;  // two lines at most, whole
    plate.gameObject().addComponent<game::FadeIn>();
    notice.noticePanel = &plate.gameObject();
    notice.noticeText = &text;
}

}  // namespace content
