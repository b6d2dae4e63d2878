#pragma once

#include <cstdint>

#include "engine/Services.h"

namespace engine {

// The engine's clock. Game time is scaled by timeScale; real time is not. Totals are kept in
// double so that long sessions and exact frame counts stay precise.
struct Clock {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double time = 0;
    double realtimeSinceStartup = 0;
    double levelLoadTime = 0;
    double sinceLevelLoad = 0;  // scaled, summed from the scene's own frames
    double fixedDeltaTime = 0.02;
    double fixedAccumulator = 0;
    int targetFrameRate = -1;
    int64_t frameCount = 0;
    int64_t unheldFrames = 0;  // the frames that were not held
    int framesAhead = 0;       // asked for by runAhead, not yet run
    // Held: frames run with no game time, as in a pause, but the pause's scale is kept. An
    // online match holds while the other phone's input for the next tick is not yet known.
    bool held = false;

    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    // Advances one frame by a real duration (clamped), returns nothing; physics reads
    // fixedAccumulator afterwards.
    void advance(double realDt);
    // A scene's time starts from nothing: its fixed steps fall on its own frames and its
    // clock counts them alike, whatever ran before it (a match played again so matches the
    // match it plays).
    void markLevelLoaded() {
        levelLoadTime = time;
        sinceLevelLoad = 0;
        fixedAccumulator = 0;
        held = false;
    }
    // The frames asked to run ahead, at most `most` of them now: what the caller runs at once,
    // besides the frame it was going to run.
    int takeFramesAhead(int most);
};

namespace detail {
// The running engine's clock, for the inline readers below.
inline const Clock& readClock() {
    return services().clock;
}
}  // namespace detail

namespace Time {
// Read by nearly every component in every frame, hence inline.
inline float deltaTime() {
    return static_cast<float>(detail::readClock().deltaTime);
}
inline float unscaledDeltaTime() {
    return static_cast<float>(detail::readClock().unscaledDeltaTime);
}
float timeScale();
void setTimeScale(float scale);
float time();
float timeSinceLevelLoad();
float realtimeSinceStartup();
float fixedDeltaTime();
void setFixedDeltaTime(float step);
int targetFrameRate();
void setTargetFrameRate(int fps);
int64_t frameCount();
// Asks for `frames` more frames (at least: asked twice, the larger holds), each as long as
// any other, run as fast as they go without waiting for the display: a match watched again
// skips to its next turn so, and plays it as it would have played.
void runAhead(int frames);
// Frames run with no game time until released (Clock::held).
void setHeld(bool held);
bool held();
}  // namespace Time

}  // namespace engine
