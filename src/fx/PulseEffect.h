#pragma once

#include "engine/Component.h"

namespace game {

// An endless pulse of an object's scale: a swell to `intensity` times its size, a return,
// a pause, then the next pulse. The two pulse components differ only in their timing.
class PulseEffect : public engine::Component {
  public:
    float intensity = 1.2f;
    float animSpeed = 1.0f;
    bool animationFlag = false;
    float startScaleX = 1, startScaleY = 1;
    float endScaleX = 1, endScaleY = 1;

    void start() override;
    void update() override;
    engine::Sequence animatePulse();

  protected:
    struct Timing {
        float waitBefore;  // seconds before the swell
        float swellRate;   // progress per second of game time, times animSpeed
        float returnRate;
        float waitAfter;  // seconds after the return, before the next pulse
    };
    explicit PulseEffect(Timing timing) : timing_(timing) {}

  private:
    void setScale(float x, float y);
    // Eases the scale from one size to another at `rate` (progress a second, times animSpeed).
    engine::Sequence scaleBetween(float fromX, float fromY, float toX, float toY, float rate);
    Timing timing_;
};

}  // namespace game
