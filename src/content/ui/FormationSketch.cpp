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

void FormationSketch::halfPitchLines(GameObject& plate, Vec2 size, Color color) {
    const float t = 4, w = size.x, h = size.y;
    auto line = [&](float x, float y, float lw, float lh) {  // from the plate's top left
        ui::image(plate, "PitchLine", ui::TopLeft, {x, -y}, {lw, lh}, nullptr, color);
    };
    const float m = 8;         // the lines stand a little inside the plate's edge
    line(m, m, w - 2 * m, t);  // touch lines
    line(m, h - m - t, w - 2 * m, t);
    line(m, m, t, h - 2 * m);          // goal line
    line(w - m - t, m, t, h - 2 * m);  // halfway line
    for (auto [depth, height] : {std::pair{0.26f, 0.56f}, std::pair{0.1f, 0.28f}}) {
        float bw = (w - 2 * m) * depth, bh = (h - 2 * m) * height, top = (h - bh) / 2;
        line(m, top, bw, t);  // the penalty area, then the goal area
        line(m, top + bh - t, bw, t);
        line(m + bw - t, top, t, bh);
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
