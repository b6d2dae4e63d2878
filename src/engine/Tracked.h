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

// Count of every change that can move, resize, show or hide an element of the interface: its
// rect settings and scale, any object shown, hidden, made, destroyed or moved to another
// parent, any component added or switched, the screen's size, strips and safe insets. The
// interface lays itself out again only after one.
struct LayoutEdits {
    static inline uint64_t count = 0;
    static void note() { ++count; }
};

// A plain field that counts its real changes in `counter`: reads and writes look like those
// of the value itself. Assigning the value it already has is no change.
template <class T, uint64_t& counter>
class Tracked {
  public:
    // Explicit, so that `setting = {x, y}` means the value, as it does for a plain field.
    explicit Tracked(const T& value = T{}) : value_(value) {}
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
template <class T>
using LayoutSetting = Tracked<T, LayoutEdits::count>;

}  // namespace engine
