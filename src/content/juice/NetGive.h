#pragma once

#include "engine/Component.h"
#include "shell/Match.h"

namespace content {

// A goal's net giving as the ball is driven into it: it bulges back from the goal mouth and
// springs home. It rests under "Low" graphics.
class NetGive : public engine::Component {
  public:
    static constexpr float seconds = 0.9f;
    float side = 1;       // the goal's end: -1 left, 1 right
    float mouth = 16.5f;  // the goal line's distance from the middle
    float depth = 2;      // the net's depth at rest

    void update() override;

  private:
    bool goalSeen_ = false;
    float age_ = seconds;

  private:
    game::MatchLink match;  // the match of the scene (shell/Match.h)
};

}  // namespace content
