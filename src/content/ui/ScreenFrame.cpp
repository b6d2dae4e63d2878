#include "content/ui/ScreenFrame.h"

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"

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
    backdrop.gameObject().getComponent<RectTransform>()->fill();
    if (!title.empty())
        ui::text(root, "Title", title, ui::Top, {0, -kEdge}, {1100, 100}, 72, pal::cream, true);
    return root;
}

Button& backButton(GameObject& root, const std::string& name, std::function<void()> onClick) {
    return ui::button(root, name, "Back", ui::TopLeft, {kEdge, -kEdge}, {230, kTouch}, pal::cream,
                      std::move(onClick));
}

Text& iconChip(GameObject& root, const std::string& labelName, Vec2 position, TextureRef icon) {
    Image& chip = ui::panel(root, labelName + "-Chip", ui::TopRight, position, {330, kTouch});
    chip.raycastTarget = false;
    ui::image(chip.gameObject(), labelName + "-Icon", ui::Left, {18, 0}, {78, 78}, std::move(icon));
    Text& number = ui::text(chip.gameObject(), labelName, "0", ui::Right, {-26, 2}, {200, 90}, 54,
                            pal::gold, true);
    number.alignment = Text::Align::Right;
    // Any count stays whole and clear of the icon: seven digits at full size, and up to
    // 2,147,483,647 drawn smaller.
    number.smallestFontSize = 28;
    return number;
}

Text& coinChip(GameObject& root, const std::string& labelName) {
    return iconChip(root, labelName, {-kEdge, -kEdge}, Art::get().icon(Icon::Coin));
}

}  // namespace content::screen
