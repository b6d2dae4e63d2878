/*
 * Raises the mixed samples by the headroom and scales all channels of a frame by one shared gain,
 * which keeps their balance while holding the loudest under the ceiling.
 */
#include "engine/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Limiter::process(int16_t* samples, size_t frames, int channels) {
    if (channels <= 0 || rate_ <= 0) return;
    const float makeUp = 1.0f / kHeadroom, ceiling = kCeiling * 32767.0f;
    // The share of the gap to 1 closed per frame: about 0.00028 at 44100 Hz, or 63% after 80 ms.
    const float recovery = 1.0f - std::exp(-1.0f / (0.08f * static_cast<float>(rate_)));
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * static_cast<size_t>(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(static_cast<float>(frame[c]) * makeUp));
        gain_ += (1.0f - gain_) * recovery;
        // One sample at 32767 is raised to 131068; against a ceiling of about 29163 the gain falls
        // to about 0.22.
        if (peak * gain_ > ceiling) gain_ = ceiling / peak;
        for (int c = 0; c < channels; ++c) {
            float v = std::clamp(static_cast<float>(frame[c]) * makeUp * gain_, -ceiling, ceiling);
            frame[c] = static_cast<int16_t>(std::lround(v));
        }
    }
}

}  // namespace engine
