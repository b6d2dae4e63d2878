#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Renderers.h"

namespace content {

// Short bright streaks thrown from where the ball is struck hard, in the pitch plane. They
// rest under "Low" graphics. A private random source: the match's own draws stay as they are.
class Sparks : public engine::Renderer {
  public:
    static constexpr float life = 0.4f;  // seconds a spark flies

    // A burst at `at`, flying out round `away`, more and faster the harder the hit (0..1).
    void burst(engine::Vec2 at, engine::Vec2 away, float strength);
    size_t flying() const { return sparks_.size(); }

    void update() override;
    void draw(engine::DrawContext& context) const override;

  private:
    struct Spark {
        engine::Vec2 at, velocity;
        float age;
    };
    std::vector<Spark> sparks_;
    engine::RandomSource random_{7};
};

// On the ball: a hit that changes its velocity sharply throws sparks from the struck side.
class SparksOnHardHits : public engine::Component {
  public:
    static constexpr float hardHit = 9;   // change of velocity, units a second, that sparks
    static constexpr float fullHit = 30;  // the change that throws the most
    Sparks* sparks = nullptr;
    float radius = 0.45f;

    void update() override;
    void onCollisionEnter(engine::GameObject& other) override;

  private:
    engine::Vec2 before_{};  // the velocity the last frame left
};

}  // namespace content
