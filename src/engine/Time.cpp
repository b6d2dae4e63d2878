/*
 * Turns each frame's real duration into game time, and gives the rest of the engine reads and
 * checked writes of the running engine's one clock. Clock::advance comes first in a frame, since
 * the deltas and totals read through Time are the ones it last stored.
 */
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

void Clock::advance(double realDt) {
    // The negated test also catches NaN, which would otherwise spread into every total for good.
    if (!(realDt >= 0)) realDt = 0;
    // A stall is cut to a third of a second: at timeScale 0.5, a 2 s frame adds 0.333 s of real
    // time and 0.167 s of game time.
    unscaledDeltaTime = std::min(realDt, kMaxFrameTime);
    deltaTime = held ? 0 : unscaledDeltaTime * timeScale;
    realtimeSinceStartup += unscaledDeltaTime;
    time += deltaTime;
    sinceLevelLoad += deltaTime;
    fixedAccumulator += deltaTime;
    ++frameCount;
    if (!held) ++unheldFrames;
}

int Clock::takeFramesAhead(int most) {
    // With 5 asked for and most 3, this returns 3 and leaves 2.
    int taken = std::clamp(framesAhead, 0, std::max(most, 0));
    framesAhead -= taken;
    return taken;
}

namespace {
Clock& clock() {
    return services().clock;
}
}  // namespace

namespace Time {
float timeScale() {
    return static_cast<float>(clock().timeScale);
}
void setTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Debug::logError("Time scale must be a finite number of at least 0, got " +
                        formatNumber(scale));
        return;
    }
    clock().timeScale = scale;
}
float time() {
    return static_cast<float>(clock().time);
}
float timeSinceLevelLoad() {
    return static_cast<float>(clock().sinceLevelLoad);
}
float realtimeSinceStartup() {
    return static_cast<float>(clock().realtimeSinceStartup);
}
float fixedDeltaTime() {
    return static_cast<float>(clock().fixedDeltaTime);
}
void setFixedDeltaTime(float step) {
    if (!(step > 0.0005f) || !std::isfinite(step)) {
        Debug::logError("Fixed time step must be above 0.0005 s, got " + formatNumber(step));
        return;
    }
    clock().fixedDeltaTime = step;
}
int targetFrameRate() {
    return clock().targetFrameRate;
}
void setTargetFrameRate(int fps) {
    clock().targetFrameRate = fps;
}
int64_t frameCount() {
    return clock().frameCount;
}
void setHeld(bool held) {
    clock().held = held;
}
bool held() {
    return clock().held;
}

void runAhead(int frames) {
    clock().framesAhead = std::max(clock().framesAhead, frames);
}
}  // namespace Time

}  // namespace engine
