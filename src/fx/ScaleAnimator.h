#pragma once

#include "fx/PulseEffect.h"

namespace game {

// An even breathing pulse: swell and return at the same pace, with barely a pause.
class ScaleAnimator : public PulseEffect {
  public:
    ScaleAnimator() : PulseEffect({0.01f, 1.5f, 1.5f, 0.01f}) {}
};

}  // namespace game
