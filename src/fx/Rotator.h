#pragma once

#include "engine/Component.h"

namespace game {

// A steady spin about z, taken from the game clock each frame rather than accumulated.
class Rotator : public engine::Component {
  public:
    int dir = 1;
    int speed = 40;  // degrees per second of game time

    void update() override;
};

}  // namespace game
