#pragma once

#include "engine/Component.h"

namespace game {

// Flick control of a human unit.
class playerController : public engine::Component {
public:
    // One flick per turn for all units of a human side; set by the director's turn cycle.
    static inline bool canShoot = false;
    int unitIndex = 0;
};

}  // namespace game
