#pragma once

#include <cstdint>

namespace engine {

// Counts of edits to the settings that the physics world mirrors in Box2D: a step compares
// two numbers instead of every body's settings. Shapes need a body rebuilt; tunings are
// pushed onto the bodies as they are.
struct PhysicsEdits {
    static inline uint64_t shapes = 0;
    static inline uint64_t tunings = 0;
};

// A plain field that counts its real changes in `counter`: reads and writes look like those
// of the value itself. Assigning the value it already has is no change.
template <class T, uint64_t& counter>
class Tracked {
  public:
    Tracked(const T& value = T{}) : value_(value) {}  // NOLINT: stands in for a plain field
    Tracked& operator=(const T& value) {
        if (!(value == value_)) {
            value_ = value;
            ++counter;
        }
        return *this;
    }
    operator const T&() const { return value_; }  // NOLINT
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

  private:
    T value_;
};

template <class T>
using ShapeSetting = Tracked<T, PhysicsEdits::shapes>;
template <class T>
using TuningSetting = Tracked<T, PhysicsEdits::tunings>;

}  // namespace engine
