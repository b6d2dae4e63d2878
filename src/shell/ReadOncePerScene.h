#pragma once

#include <cstdint>
#include <utility>

#include "engine/Scenes.h"

namespace game {

// A saved setting read at its first question in each scene and kept to the scene's end: the
// many readers of a frame pay one read, and a bad value is reported once, not every frame.
// `Read` is a function returning the value as the store holds it.
template <class T, T (*Read)()>
class ReadOncePerScene {
  public:
    const T& get() {
        uint64_t scene = engine::Scenes::sceneSerial();
        if (readInScene_ != scene) {
            value_ = Read();
            readInScene_ = scene;
        }
        return value_;
    }
    // What this scene answers from now on, whatever the store holds.
    void hold(T value) {
        value_ = std::move(value);
        readInScene_ = engine::Scenes::sceneSerial();
    }
    // Read anew at the next question (after a write).
    void forget() { readInScene_ = 0; }

  private:
    uint64_t readInScene_ = 0;  // the scene whose value is held; 0 for none
    T value_{};
};

}  // namespace game
