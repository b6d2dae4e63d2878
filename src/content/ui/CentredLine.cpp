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
    shown_ = shownNow();
    std::vector<RectTransform*> placed;
    for (size_t i = 0; i < members.size(); ++i)
        if (shown_[i])
            if (auto* rect = members[i]->getComponent<RectTransform>()) placed.push_back(rect);
    float along = -0.5f * pitch * static_cast<float>(placed.empty() ? 0 : placed.size() - 1);
    for (RectTransform* rect : placed) {
        Vec2 at = rect->anchoredPosition;
        rect->anchoredPosition = column ? Vec2{at.x, centre - along} : Vec2{centre + along, at.y};
        along += pitch;
    }
}

}  // namespace content
