#include "content/scenes/NoticeBuild.h"

#include "content/art/Icons.h"
#include "content/art/Palette.h"
#include "content/ui/ScreenFrame.h"
#include "content/ui/UiBuild.h"
#include "fx/FadeIn.h"
#include "menus/AchievementToast.h"
#include "shell/Notice.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {
constexpr int kNoticeOrder = 900;  // over every screen, under the adverts and their overlay
constexpr int kToastOrder = 800;   // over the screens and their panels, under the notice
}  // namespace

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

void buildAchievementToast() {
    GameObject& canvas = ui::canvas("AchievementToast", kToastOrder);
    auto& toast = canvas.addComponent<game::AchievementToast>();
    // Under the screen's top row, clear of its buttons: on the menu over the game's title,
    // in a match under the clock's plates.
    const float underTopRow = -(screen::kEdge + screen::kTouch + 12);
    Vec2 at{0, underTopRow};
    Image& plate = ui::panel(canvas, "toastPanel", ui::Top, at, {1120, 104});
    plate.raycastTarget = false;  // news, not a wall
    toast.toastIcon =
        &ui::image(plate.gameObject(), "toastIcon", ui::Left, {14, 0}, {80, 80}, nullptr);
    toast.toastName = &ui::text(plate.gameObject(), "toastName", "", ui::TopLeft, {112, -6},
                                {980, 50}, 38, pal::gold, true);
    toast.toastLine = &ui::text(plate.gameObject(), "toastLine", "", ui::BottomLeft, {112, 8},
                                {980, 42}, 30, pal::cream);
    for (Text* t : {toast.toastName, toast.toastLine}) {
        t->alignment = Text::Align::Left;
        t->ellipsis = true;
    }
    toast.toastPanel = &plate.gameObject();
    toast.restingAt = at;
    toast.restingInMatchAt = {0, underTopRow - 70};
    toast.iconFor = [](int index) { return makeAchievementIcon(index, true); };
}

}  // namespace content
