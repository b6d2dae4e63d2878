#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace game {

// Turns each of its wheels about their own axes by a fixed amount every frame; the speed
// therefore follows the frame rate.
class WheelRotator : public engine::Component {
  public:
    std::vector<engine::Transform*> wheels;
    float speed = 0;
    engine::Vec3 direction{};  // Euler degrees per frame, times speed

    void update() override;
};

}  // namespace game
