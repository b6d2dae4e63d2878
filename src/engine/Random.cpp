#include "engine/Random.h"

#include "engine/Services.h"

namespace engine {

// Draws are made from raw 32-bit outputs rather than std distributions, whose results differ
// between standard libraries; a seed must replay the same game everywhere.
int RandomSource::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    uint64_t draw = (static_cast<uint64_t>(gen_()) * span) >> 32;
    return static_cast<int>(lo + static_cast<int64_t>(draw));
}

float RandomSource::value() {
    return static_cast<float>(gen_() / 4294967295.0);
}

float RandomSource::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

namespace Random {
int range(int lo, int hiExclusive) {
    return services().random.range(lo, hiExclusive);
}
float range(float lo, float hi) {
    return services().random.range(lo, hi);
}
float value() {
    return services().random.value();
}
uint32_t bits() {
    return services().random.bits();
}
void setSeed(uint32_t seed) {
    services().random.seed(seed);
}
}  // namespace Random

}  // namespace engine
