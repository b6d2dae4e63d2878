/*
 * Builds the parts menu screens have in common. begin() comes first, as its canvas is the root the
 * title, back button and chips are put on. iconChip builds a chip and hands its texts, icon and
 * flying images to a CoinCounter on the same object, then returns only the number; counterOf finds
 * the counter again from that number through its parent.
 */
#include "content/ui/ScreenFrame.h"

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "fx/CoinCounter.h"

namespace content::screen {

using namespace engine;
namespace pal = palette;

GameObject& begin(const std::string& title) {
    GameObject& cam = GameObject::create("Main Camera", "MainCamera");
    cam.transform().setPosition({0, 0, -30});
    Camera& camera = cam.addComponent<Camera>();
    camera.backgroundColor = pal::navy;

    GameObject& root = ui::canvas("Screen", 0);
    Image& backdrop = ui::image(root, "Backdrop", ui::Centre, {0, 0}, {1920, 1080},
                                Art::get().sprite(Sprite::MenuBackdrop));
    backdrop.gameObject().getComponent<RectTransform>()->coversScreen = true;
    // An empty title makes no text element at all.
    if (!title.empty())
        ui::text(root, "Title", title, ui::Top, {0, -kEdge}, {1100, 100}, 72, pal::cream, true);
    return root;
}

Button& backButton(GameObject& root, const std::string& name, std::function<void()> onClick) {
    return ui::button(root, name, "Back", ui::TopLeft, {kEdge, -kEdge}, {230, kTouch}, pal::cream,
                      std::move(onClick));
}

Text& iconChip(GameObject& root, const std::string& labelName, Vec2 position, TextureRef icon,
               const std::string& counts) {
    Image& chip = ui::panel(root, labelName + "-Chip", ui::TopRight, position, {330, kTouch});
    // ui::panel turns this on; a chip only displays a number, so it is turned off again to let
    // presses through.
    chip.raycastTarget = false;
    Image& mark =
        ui::image(chip.gameObject(), labelName + "-Icon", ui::Left, {18, 0}, {78, 78}, icon);
    // The number itself, and its copy that counts to a new value in its place.
    auto figure = [&](const std::string& name) -> Text& {
        Text& t = ui::text(chip.gameObject(), name, "0", ui::Right, {-26, 2}, {200, 90}, 54,
                           pal::gold, true);
        t.alignment = Text::Align::Right;
        // Any count stays whole and clear of the icon: seven digits at full size, and up to
        // 2,147,483,647 drawn smaller.
        t.smallestFontSize = 28;
        return t;
    };
    Text& number = figure(labelName);
    auto& counter = chip.gameObject().addComponent<game::CoinCounter>();
    counter.number = &number;
    counter.count = &figure(labelName + "-Count");
    // The counting copy, the change text and the flying icons all start inactive, so a new chip
    // shows just its icon and plain number.
    counter.count->gameObject().setActive(false);
    counter.change = &ui::text(chip.gameObject(), labelName + "-Change", "", ui::Bottom, {0, -64},
                               {330, 60}, 46, pal::gold, true);
    counter.change->gameObject().setActive(false);
    counter.gainColour = pal::gold;
    counter.spendColour = pal::coral;
    counter.icon = &mark;
    counter.memory = counts;
    // The flying icons pass over everything on the screen and its panels.
    GameObject& flight = ui::canvas(labelName + "-Flight", kFlightOrder);
    // The images are made once here and kept in the counter's list, whose size is therefore
    // kFlyers; each uses the chip's own icon.
    for (int i = 0; i < kFlyers; ++i) {
        Image& flyer = ui::image(flight, labelName + "-Flyer-" + std::to_string(i), ui::Centre,
                                 {0, 0}, {64, 64}, icon);
        flyer.gameObject().setActive(false);
        counter.flyers.push_back(&flyer);
    }
    return number;
}

Text& coinChip(GameObject& root, const std::string& labelName) {
    // The chip is pinned at the top right, so negative offsets on both axes move it 48 pixels left
    // and down, into the screen.
    return iconChip(root, labelName, {-kEdge, -kEdge}, Art::get().icon(Icon::Coin), "coins");
}

game::CoinCounter& counterOf(Text& chipNumber) {
    // The number must be a direct child of the object holding the counter, as iconChip builds it.
    // Neither the parent nor the component is tested for null, so a text from elsewhere must not
    // be passed.
    return *chipNumber.gameObject()
                .transform()
                .parent()
                ->gameObject()
                .getComponent<game::CoinCounter>();
}

}  // namespace content::screen
