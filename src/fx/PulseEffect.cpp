/*
 * Swells an object's scale and brings it back, over and over, and holds it at its own size while
 * motion is reduced. `animationFlag` hands the work round: start() raises it, update() lowers it
 * and starts animatePulse(), and that sequence raises it again once the beat and its pause are
 * over.
 */
#include "fx/PulseEffect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "shell/PlaySettings.h"
#include "shell/Timing.h"

namespace game {

using namespace engine;

void PulseEffect::start() {
    animationFlag = true;
    Vec3 s = transform().localScale();
    startScaleX = s.x;
    startScaleY = s.y;
    endScaleX = startScaleX * intensity;
    endScaleY = startScaleY * intensity;
}

void PulseEffect::update() {
    if (!animationFlag) return;
    if (motionReduced()) {
        setScale(startScaleX, startScaleY);  // at rest, and ready to beat if motion returns
        return;
    }
    animationFlag = false;
    startSequence(animatePulse());
}

void PulseEffect::setScale(float x, float y) {
    transform().setLocalScale({x, y, transform().localScale().z});
}

Sequence PulseEffect::scaleBetween(float fromX, float fromY, float toX, float toY, float rate) {
    float t = 0;
    while (t <= 1) {
        if (motionReduced()) {
            setScale(startScaleX, startScaleY);
            co_return;
        }
        // Progress from 0 to 1 takes 1 / (rate * animSpeed) seconds: about 0.18 at a rate of 5.5.
        t += Time::deltaTime() * rate * animSpeed;
        float s = smooth(t);
        setScale(fromX + (toX - fromX) * s, fromY + (toY - fromY) * s);
        co_await Wait::frame();
    }
}

Sequence PulseEffect::animatePulse() {
    co_await Wait::seconds(timing_.waitBefore);
    co_await scaleBetween(startScaleX, startScaleY, endScaleX, endScaleY, timing_.swellRate);
    // Motion reduced during the swell leaves the scale already at rest; with `intensity` above 1
    // the return is then skipped, and the test below still re-arms the pulse.
    if (transform().localScale().x >= endScaleX)
        co_await scaleBetween(endScaleX, endScaleY, startScaleX, startScaleY, timing_.returnRate);
    if (transform().localScale().x <= startScaleX) {
        co_await Wait::seconds(timing_.waitAfter);
        animationFlag = true;
    }
}

}  // namespace game
