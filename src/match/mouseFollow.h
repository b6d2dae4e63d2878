#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

// Keeps its object under the pointer, in the plane of the pitch.
class mouseFollow : public engine::Component {
  public:
    float zOffset = -0.5f;
    engine::Vec3 tmpPosition{};

    void start() override;
    void update() override;
};

}  // namespace game
