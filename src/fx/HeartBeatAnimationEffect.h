#pragma once

#include "fx/PulseEffect.h"

namespace game {

// A heartbeat: a quick swell, a slower return and a short pause, about one beat a second.
class HeartBeatAnimationEffect : public PulseEffect {
  public:
    HeartBeatAnimationEffect() : PulseEffect({0.1f, 5.5f, 2.0f, 0.2f}) {}
};

}  // namespace game
