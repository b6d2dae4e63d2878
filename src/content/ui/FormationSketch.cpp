#include "content/ui/FormationSketch.h"

#include "content/ui/UiBuild.h"
#include "engine/RectTransform.h"
#include "teams/FormationManager.h"

namespace content {

using namespace engine;

FormationSketch::FormationSketch(GameObject& parent, Vec2 centre, Vec2 size, float spotSize,
                                 Color color)
    : centre_(centre), size_(size) {
    for (auto& spot : spots_) {
        spot = &ui::image(parent, "Spot", ui::Centre, centre, {spotSize, spotSize}, nullptr, color);
        spot->round = true;
    }
}

void FormationSketch::show(int formation) {
    for (int u = 0; u < 5; ++u) {
        Vec3 spot = game::FormationManager::getPositionInFormation(formation, u);
        // x -16..0 and y -7..5 of the half pitch fill the area.
        Vec2 at{centre_.x + (spot.x + 8) * (size_.x / 16),
                centre_.y + (spot.y + 1) * (size_.y / 12)};
        if (Image* s = spots_[static_cast<size_t>(u)])
            s->gameObject().getComponent<RectTransform>()->anchoredPosition = at;
    }
}

}  // namespace content
