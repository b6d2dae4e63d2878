#include "fx/PulseEffect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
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
    animationFlag = false;
    startSequence(animatePulse());
}

void PulseEffect::setScale(float x, float y) {
    transform().setLocalScale({x, y, transform().localScale().z});
}

Sequence PulseEffect::animatePulse() {
    co_await Wait::seconds(timing_.waitBefore);
    float t = 0;
    while (t <= 1) {
        t += Time::deltaTime() * timing_.swellRate * animSpeed;
        float s = smooth(t);
        setScale(startScaleX + (endScaleX - startScaleX) * s,
                 startScaleY + (endScaleY - startScaleY) * s);
        co_await Wait::frame();
    }
    float r = 0;
    if (transform().localScale().x >= endScaleX) {
        while (r <= 1) {
            r += Time::deltaTime() * timing_.returnRate * animSpeed;
            float s = smooth(r);
            setScale(endScaleX + (startScaleX - endScaleX) * s,
                     endScaleY + (startScaleY - endScaleY) * s);
            co_await Wait::frame();
        }
    }
    if (transform().localScale().x <= startScaleX) {
        co_await Wait::seconds(timing_.waitAfter);
        animationFlag = true;
    }
}

}  // namespace game
