/*
 * Compares the members' active flags with those kept from the last lay-out and, on a difference,
 * walks the shown members twice: once to sum their lengths, once to place them.
 */
#include "content/ui/CentredLine.h"

#include "engine/RectTransform.h"

namespace content {

using namespace engine;

void CentredLine::awake() {
    layOut();
}

void CentredLine::lateUpdate() {
    if (shownNow() != shown_) layOut();
}

std::vector<bool> CentredLine::shownNow() const {
    std::vector<bool> shown;
    shown.reserve(members.size());
    for (GameObject* m : members) shown.push_back(m && m->activeSelf());
    return shown;
}

void CentredLine::layOut() {
    // Kept first, so the next lateUpdate compares against this lay-out; a true flag also proves
    // the pointer is not null in the loop below.
    shown_ = shownNow();
    std::vector<RectTransform*> placed;
    for (size_t i = 0; i < members.size(); ++i)
        if (shown_[i])
            if (auto* rect = members[i]->getComponent<RectTransform>()) placed.push_back(rect);
    // Each member's length along the line: the pitch, or its own size and the gap.
    auto length = [&](const RectTransform* rect) {
        if (gap <= 0) return pitch;
        Vec2 size = rect->sizeDelta;
        return (column ? size.y : size.x) + gap;
    };
    float total = 0;
    for (const RectTransform* rect : placed) total += length(rect);
    // Three members at pitch 100: total 300, start -150, middles -100, 0 and 100. A column
    // subtracts them, putting the first member at the greatest y.
    float along = -0.5f * total;
    for (RectTransform* rect : placed) {
        float middle = along + 0.5f * length(rect);
        Vec2 at = rect->anchoredPosition;
        rect->anchoredPosition = column ? Vec2{at.x, centre - middle} : Vec2{centre + middle, at.y};
        along += length(rect);
    }
}

}  // namespace content
