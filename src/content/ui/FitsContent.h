#pragma once

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace content {

// A panel as tall as what it shows: its base height, and for each part that may hide (a
// privacy entry, the profile's ways to save) the height that part adds while it shows. The
// panel's contents stand from its top, so it grows and shrinks at its foot.
class FitsContent : public engine::Component {
  public:
    float baseHeight = 0;
    std::vector<std::pair<engine::GameObject*, float>> parts;

    void lateUpdate() override {
        auto* box = gameObject().getComponent<engine::RectTransform>();
        if (!box) return;
        float height = baseHeight;
        for (auto [part, adds] : parts)
            if (part && part->activeInHierarchy()) height += adds;
        if (box->sizeDelta->y != height) box->sizeDelta = engine::Vec2{box->sizeDelta->x, height};
    }
};

}  // namespace content
