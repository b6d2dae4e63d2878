#pragma once

namespace game {

// How far short of a limit summed frame times may fall and still count as having reached it.
inline constexpr float kProgressTolerance = 1e-4f;

// Progress summed from frame times falls a hair short of round totals (60 frames of 1/60 s
// can add up to 0.99999994); a glide or a wait of one second must end on the sixtieth frame.
inline bool stillBelow(float progress, float limit) {
    return progress < limit - kProgressTolerance;
}

// Ease in and out over progress 0..1; a progress that has reached 1 lands exactly there.
inline float smooth(float progress) {
    float c = !stillBelow(progress, 1) ? 1.0f : progress < 0 ? 0.0f : progress;
    return 3 * c * c - 2 * c * c * c;
}

}  // namespace game
