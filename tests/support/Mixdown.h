#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Limiter.h"

namespace testing_support {

// Voices added as the mixer adds them, each at the limiter's headroom and its volume, clamped
// to 16 bits; `clamped` counts the samples that were.
inline std::vector<int16_t> mixdown(const std::vector<const std::vector<int16_t>*>& voices,
                                    int* clamped) {
    size_t n = 0;
    for (const auto* v : voices) n = std::max(n, v->size());
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        long sum = 0;
        for (const auto* v : voices)
            if (i < v->size()) sum += std::lround((*v)[i] * engine::Limiter::kHeadroom);
        if (sum > 32767 || sum < -32768) ++*clamped;
        out[i] = static_cast<int16_t>(std::clamp(sum, -32768L, 32767L));
    }
    return out;
}

inline int peakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

}  // namespace testing_support
