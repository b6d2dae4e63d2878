#include "content/ui/ShortfallMark.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "shell/Coins.h"

namespace content {

using namespace engine;

void ShortfallMark::lateUpdate() {
    if (!card || !label) return;
    int64_t missing = card->interactable ? price - static_cast<int64_t>(game::savedCoins()) : 0;
    int shortfall = static_cast<int>(std::clamp<int64_t>(missing, 0, price));
    if (shortfall == shown_) return;
    shown_ = shortfall;
    bool mark = shortfall > 0;
    label->gameObject().setActive(mark);
    if (mark) label->text = std::to_string(shortfall) + " more";
    card->normalColor = mark ? dimmed : Color{1, 1, 1, 1};
    if (priceLine)
        if (auto* rect = priceLine->gameObject().getComponent<RectTransform>()) {
            const Place& place = mark ? priceBeside : priceAlone;
            rect->anchoredPosition = place.at;
            rect->sizeDelta = place.size;
        }
}

}  // namespace content
