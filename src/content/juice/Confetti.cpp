/*
 * Drops a shower of coloured flakes each time the match's goal flag rises. The update step spots
 * the rise, adds flakes, moves them and removes those that have outlived their time; drawing only
 * reads them and turns each into a rotated quad. Low quality or reduced motion keeps a shower from
 * starting.
 */
#include "content/juice/Confetti.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "shell/PlaySettings.h"

namespace content {

using namespace engine;

void Confetti::shower() {
    // The check for colours also protects the modulo below from dividing by zero.
    if (QualitySettings::level() == 0 || game::motionReduced() || colours.empty()) return;
    for (int i = 0; i < flakes; ++i)
        flakes_.push_back({{random_.range(left, right), top + random_.range(0.0f, 6.0f)},
                           {random_.range(-1.5f, 1.5f), -random_.range(5.0f, 9.0f)},
                           random_.range(0.0f, 6.28f),
                           random_.range(-9.0f, 9.0f),
                           random_.range(-0.4f, 0.0f),  // some set off a moment later
                           random_.range(0.0f, 6.28f),
                           static_cast<size_t>(i) % colours.size()});
}

void Confetti::update() {
    // The goal's moment: the flag rises once for each goal.
    bool goal = match().goalHappened;
    if (goal && !goalSeen_) shower();
    // Stored even when no shower started, so a goal skipped by the settings isn't made up for
    // later.
    goalSeen_ = goal;
    float dt = Time::deltaTime();
    for (Flake& f : flakes_) {
        f.age += dt;
        // A negative age is a delay: the flake hangs still and undrawn until it reaches zero.
        if (f.age < 0) continue;
        f.sway += 3 * dt;
        f.at = f.at + Vec2{f.velocity.x + std::sin(f.sway) * 1.2f, f.velocity.y} * dt;
        f.angle += f.spin * dt;
    }
    std::erase_if(flakes_, [](const Flake& f) { return f.age >= life; });
}

void Confetti::draw(DrawContext& ctx) const {
    // Flakes already falling are hidden if quality drops, while update() goes on ageing them.
    if (ctx.quality == 0) return;
    float z = transform().position().z;
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Flake& f : flakes_) {
        if (f.age < 0) continue;
        // The index was fixed in shower(), so colours must not get shorter while flakes are in the
        // air.
        Color c = colours[f.colour];
        // Fades over the last half second: with 0.25 left, alpha is halved.
        c.a *= std::clamp((life - f.age) / 0.5f, 0.0f, 1.0f);
        // A flake turning over shows narrower: its width follows the cosine of its turn.
        float w = ctx.toPixels(0.34f) * (0.35f + 0.65f * std::fabs(std::cos(f.angle * 0.7f)));
        float h = ctx.toPixels(0.2f);
        Vec2 centre = ctx.toScreen({f.at.x, f.at.y, z});
        // Two unit axes at right angles turn the flake; the corners go round in the same order as
        // uvs.
        Vec2 ax{std::cos(f.angle), std::sin(f.angle)}, ay{-ax.y, ax.x};
        const Vec2 corners[4] = {
            centre - ax * (w / 2) - ay * (h / 2), centre + ax * (w / 2) - ay * (h / 2),
            centre + ax * (w / 2) + ay * (h / 2), centre - ax * (w / 2) + ay * (h / 2)};
        ctx.quad(corners, c, nullptr, uvs);
    }
}

}  // namespace content
