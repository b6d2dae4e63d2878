/*
 * Guesses a screen's density from its pixel size alone, by shape first and then by the nearest
 * bucket.
 */
#include "engine/Density.h"

#include <algorithm>
#include <cmath>

namespace engine {

float phoneLikeDensity(int width, int height) {
    const float shortSide = static_cast<float>(std::max(1, std::min(width, height)));
    const float aspect = static_cast<float>(std::max(width, height)) / shortSide;
    constexpr float kBuckets[] = {1, 1.5f, 2, 2.625f, 3, 3.5f, 4};
    auto nearest = [&](float wanted) {
        float best = kBuckets[0];
        for (float b : kBuckets)
            if (std::fabs(b - wanted) < std::fabs(best - wanted)) best = b;
        return best;
    };
    if (aspect < 1.5f) return nearest(shortSide / 768);
    // Without this case an 800 by 1280 screen would get 2, as 800 / 2 = 400 is near 390.
    if (shortSide > 720 && shortSide <= 900 && aspect < 2) return 1;
    // The bucket whose short side in dp lies nearest 390.
    float best = kBuckets[0];
    // For 1080 by 2400, 2.625 gives 411 dp and 3 gives 360, so 2.625 wins; a tie keeps the lower
    // bucket.
    for (float b : kBuckets)
        if (std::fabs(shortSide / b - 390) < std::fabs(shortSide / best - 390)) best = b;
    return best;
}

}  // namespace engine
