#pragma once

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/UiElements.h"

namespace game {

// A panel that fades in as it shows, never pops: each picture and text under it rises from
// clear to its own colour, and the whole grows from a touch smaller, in `seconds` of real
// time (a paused match's panels fade in too).
class FadeIn : public engine::Component {
  public:
    float seconds = 0.18f;

    void onEnable() override;
    void update() override;

  private:
    void collect(engine::GameObject& o);
    void apply(float k);
    std::vector<std::pair<engine::Graphic*, float>> graphics_;  // with the alpha each ends at
    double started_ = -1;
};

}  // namespace game
