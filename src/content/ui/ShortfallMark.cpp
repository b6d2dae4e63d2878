/*
 * Works out each frame how far the balance falls short of the price, and touches the card, label
 * and price line only when that differs from what was last drawn. Nothing happens until both card
 * and label are set; makeLabel supplies the label and its pill.
 */
#include "content/ui/ShortfallMark.h"

#include <algorithm>
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "shell/Coins.h"

namespace content {

using namespace engine;

void ShortfallMark::lateUpdate() {
    if (!card || !label) return;
    int64_t missing = card->interactable ? price - static_cast<int64_t>(game::savedCoins()) : 0;
    // Price 500 with 320 saved gives 180; with 900 saved, -400 becomes 0. The price must not be
    // negative, as clamp needs its bounds in order.
    int shortfall = static_cast<int>(std::clamp<int64_t>(missing, 0, price));
    // shown_ starts at -1, which no shortfall equals, so the first pass draws even when nothing is
    // missing.
    if (shortfall == shown_) return;
    shown_ = shortfall;
    bool mark = shortfall > 0;
    (pill ? pill : &label->gameObject())->setActive(mark);
    if (mark) label->text = std::to_string(shortfall) + " more";
    card->normalColor = mark ? dimmed : Color{1, 1, 1, 1};
    if (priceLine)
        if (auto* rect = priceLine->gameObject().getComponent<RectTransform>()) {
            const Place& place = mark ? priceBeside : priceAlone;
            rect->anchoredPosition = place.at;
            rect->sizeDelta = place.size;
        }
}

void ShortfallMark::makeLabel(GameObject& face, const std::string& name, Vec2 anchor, Vec2 at,
                              Vec2 size) {
    Image& back = ui::image(face, name + "-Pill", anchor, at, size,
                            Art::get().sprite(Sprite::Button), palette::redDeep);
    back.sliceBorder = kSkinBorder;
    pill = &back.gameObject();
    label = &ui::text(*pill, name, "", ui::Centre, {0, 1}, {size.x - 16, size.y - 4}, 32,
                      palette::cream, true);
    label->smallestFontSize = 24;  // a long shortfall stays whole on its pill
    // Stays hidden until lateUpdate finds a shortfall.
    pill->setActive(false);
}

}  // namespace content
