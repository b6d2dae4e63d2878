#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// One seeded generator for the whole game, so that a seed replays a session exactly.
class RandomSource {
  public:
    explicit RandomSource(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    int range(int lo, int hiExclusive);
    float range(float lo, float hi);
    float value();
    uint32_t bits() { return static_cast<uint32_t>(gen_()); }

  private:
    std::mt19937 gen_;
};

namespace Random {
int range(int lo, int hiExclusive);  // lo when the range is empty
float range(float lo, float hi);     // both ends included
float value();                       // in [0, 1]
void setSeed(uint32_t seed);
// 32 raw bits: a seed for a generator of its own (a match's).
uint32_t bits();

// An element drawn uniformly; null from an empty list.
template <class T>
const T* pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(range(0, static_cast<int>(list.size())))];
}
}  // namespace Random

}  // namespace engine
