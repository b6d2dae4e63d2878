#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

// Keeps its object under the pointer, in the plane of the pitch. It follows before pointer
// events reach the units, so a drag is measured from where the finger is in that frame.
class mouseFollow : public engine::Component {
  public:
    float zOffset = -0.5f;
    engine::Vec3 tmpPosition{};

    void start() override;
    void earlyUpdate() override;
};

}  // namespace game
