#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

// The Hard CPU's look-ahead. Each of its units is tried against a few points across the ball,
// followed through the pitch as it stands with circle casts: the disc's way to the ball (it
// must meet the ball first), then the ball's way on from where it is struck. The flick whose
// ball crosses the player's goal line scores; failing that, the one that drives the ball
// furthest toward that goal, and never one that sends it at its own.
struct FlickPlan {
    engine::GameObject* unit = nullptr;  // null: no unit reaches the ball cleanly
    engine::Vec3 aim{};                  // the point the unit is flicked at
    float value = 0;
    bool scores = false;
};

namespace lookAhead {
inline constexpr float reach = 40;  // how far a disc's or the ball's way is followed
// The points tried across the ball, in units of its radius either side of its centre.
inline constexpr float offsets[] = {-1.2f, -0.8f, -0.4f, 0, 0.4f, 0.8f, 1.2f};
}  // namespace lookAhead

// `attackLine` is the x of the goal line the CPU shoots at, `goalTop` and `goalBottom` that
// goal's mouth; its own goal line lies at -attackLine.
FlickPlan bestFlick(const std::vector<engine::GameObject*>& team, engine::GameObject& ball,
                    float attackLine, float goalBottom, float goalTop);

}  // namespace game
