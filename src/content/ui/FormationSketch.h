#pragma once

#include <array>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UiElements.h"

namespace content {

// A small drawing of a formation: its five spots on side 1's half pitch, inside an area of
// an interface element. The in-match panel draws one per button; setup redraws one.
class FormationSketch {
  public:
    FormationSketch() = default;
    FormationSketch(engine::GameObject& parent, engine::Vec2 centre, engine::Vec2 size,
                    float spotSize, engine::Color color);
    void show(int formation);
    // The lines of side 1's half pitch over a plain plate of `size`, its goal on the left:
    // drawn before the sketch, so that the spots stand on them.
    static void halfPitchLines(engine::GameObject& plate, engine::Vec2 size, engine::Color color);

  private:
    std::array<engine::Image*, 5> spots_{};
    engine::Vec2 centre_{}, size_{};
};

}  // namespace content
