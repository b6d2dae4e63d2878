/*
 * Turns a sharp change in the ball's velocity into a short fan of fading streaks. SparksOnHardHits
 * keeps the velocity of its last update, compares it with the one it finds on collision, and
 * passes a point, a direction and a strength to Sparks::burst. From then on Sparks::update ages,
 * moves and removes the streaks, and draw works each one's look out from its age and velocity.
 */
#include "content/juice/Sparks.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "shell/PlaySettings.h"

namespace content {

using namespace engine;

void Sparks::burst(Vec2 at, Vec2 away, float strength) {
    if (QualitySettings::level() == 0 || game::motionReduced()) return;
    float length = std::sqrt(away.x * away.x + away.y * away.y);
    if (length <= 0) return;
    float heading = std::atan2(away.y, away.x);
    // Strength 0 gives 8 sparks, 0.5 gives 14 and 1 gives 20.
    int count = 8 + static_cast<int>(12 * strength);
    for (int i = 0; i < count; ++i) {
        float a = heading + random_.range(-1.4f, 1.4f);
        float speed = (7 + 14 * strength) * random_.range(0.5f, 1.0f);
        sparks_.push_back({at, {std::cos(a) * speed, std::sin(a) * speed}, 0});
    }
}

void Sparks::update() {
    float dt = Time::deltaTime();
    for (Spark& s : sparks_) {
        s.age += dt;
        s.at = s.at + s.velocity * dt;
        // The floor of 0 matters in a frame longer than 0.2 seconds, where the factor would turn
        // negative and send the sparks backwards.
        s.velocity = s.velocity * std::max(0.0f, 1 - 5 * dt);  // they slow as they fly
    }
    std::erase_if(sparks_, [](const Spark& s) { return s.age >= life; });
}

void Sparks::draw(DrawContext& ctx) const {
    if (ctx.quality == 0) return;
    float z = transform().position().z;
    for (const Spark& s : sparks_) {
        float k = 1 - s.age / life;
        Vec2 tail = s.at - s.velocity * 0.05f;
        Color head{1, 0.97f, 0.75f, k}, end{1, 0.65f, 0.15f, 0};
        ctx.line(ctx.toScreen({s.at.x, s.at.y, z}), ctx.toScreen({tail.x, tail.y, z}),
                 std::max(2.0f, ctx.toPixels(0.14f * (0.5f + k / 2))), head, end);
    }
}

void SparksOnHardHits::update() {
    // By the time of the collision call the body already has its new velocity, so the old one has
    // to be kept here.
    if (auto* body = gameObject().getComponent<Rigidbody>()) before_ = body->velocity();
}

void SparksOnHardHits::onCollisionEnter(GameObject& /*other*/) {
    auto* body = gameObject().getComponent<Rigidbody>();
    if (!sparks || !body) return;
    Vec2 change = body->velocity() - before_;
    float size = std::sqrt(change.x * change.x + change.y * change.y);
    if (size < hardHit) return;
    // The blow pushed the ball along `change`: it was struck on the other side, and the
    // sparks fly from there the way the ball was sent.
    Vec2 along = change * (1 / size);
    Vec3 p = transform().position();
    // A change of 19.5 gives (19.5 - 9) / 21 = 0.5; from 30 up the strength stays at 1.
    sparks->burst({p.x - along.x * radius, p.y - along.y * radius}, along,
                  std::clamp((size - hardHit) / (fullHit - hardHit), 0.0f, 1.0f));
}

}  // namespace content
