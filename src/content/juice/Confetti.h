#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Renderers.h"
#include "shell/Match.h"

namespace content {

// Confetti over the pitch as a goal's banner comes in: bright flakes falling and turning down
// the screen for a couple of seconds. It rests under "Low" graphics. A private random source:
// the match's own draws stay as they are.
class Confetti : public engine::Renderer {
  public:
    static constexpr int flakes = 90;
    static constexpr float life = 2.4f;
    std::vector<engine::Color> colours;              // the flakes' colours, drawn in turn
    float top = 9.3f, left = -16.5f, right = 16.5f;  // the pitch's edges, in world units

    void shower();
    size_t falling() const { return flakes_.size(); }

    void update() override;
    void draw(engine::DrawContext& context) const override;

  private:
    struct Flake {
        engine::Vec2 at, velocity;
        float angle, spin, age, sway;
        size_t colour;
    };
    std::vector<Flake> flakes_;
    bool goalSeen_ = false;
    engine::RandomSource random_{11};

  private:
    game::MatchLink match;  // the match of the scene (shell/Match.h)
};

}  // namespace content
