/*
 * Picks the CPU's flick by trying each unit at several points across the ball and scoring where
 * the ball would go. A first circle cast follows the unit to the ball, a second follows the ball
 * on, and both stop at the first thing met. Nothing is moved, so the search can run on the live
 * pitch.
 */
#include "teams/CpuLookAhead.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics.h"

namespace game {

using namespace engine;

namespace {

// The larger of the two scales is used, so an unevenly scaled object counts as its wider circle;
// without a circle collider the radius is 0.5 before scaling.
float radiusOf(const GameObject& o) {
    auto* c = o.getComponent<CircleCollider>();
    Vec3 s = o.transform().lossyScale();
    return (c ? c->radius.get() : 0.5f) * std::max(std::fabs(s.x), std::fabs(s.y));
}

// Where the ball's way from `from` along `way` first crosses the line x = `line`, if it does
// before `length`.
bool crosses(Vec2 from, Vec2 way, float length, float line, float& y) {
    // A way almost parallel to the line would divide by nearly zero. Otherwise t is the distance
    // along the unit vector: from x = -10 with way.x = -0.5, the line -16.5 is reached at t = 13.
    if (std::fabs(way.x) < 1e-4f) return false;
    float t = (line - from.x) / way.x;
    if (t < 0 || t > length) return false;
    y = from.y + way.y * t;
    return true;
}

}  // namespace

FlickPlan bestFlick(const std::vector<GameObject*>& team, GameObject& ball, float attackLine,
                    float goalBottom, float goalTop) {
    FlickPlan best;
    Vec2 b = ball.transform().position().xy();
    float ballRadius = radiusOf(ball);
    float toward = attackLine < 0 ? -1.0f : 1.0f;  // the way to the goal attacked, along x
    for (GameObject* unit : team) {
        Vec2 s = unit->transform().position().xy();
        float unitRadius = radiusOf(*unit);
        Vec2 across = Vec2{-(b - s).y, (b - s).x}.normalized();
        for (float k : lookAhead::offsets) {
            Vec2 aim = b + across * (k * ballRadius);
            Vec2 way = (aim - s).normalized();
            if (way == Vec2{}) continue;
            auto meet = Physics::circleCast(s, unitRadius, way, lookAhead::reach, unit);
            if (!meet || meet->gameObject != &ball) continue;
            // Struck, the ball leaves along the line between the centres, faster the straighter
            // the blow.
            Vec2 leave = (b - meet->centre).normalized();
            float straight = Vec2::dot(leave, way);
            if (straight <= 0.1f) continue;
            auto stop = Physics::circleCast(b, ballRadius, leave, lookAhead::reach, &ball);
            float length = stop ? stop->distance : lookAhead::reach;
            float y = 0;
            // The goal mouth is narrowed by a ball radius for a score and widened by one for an
            // own goal, so doubtful balls count against the flick.
            bool scores = crosses(b, leave, length + ballRadius, attackLine, y) &&
                          y > goalBottom + ballRadius && y < goalTop - ballRadius;
            bool own = crosses(b, leave, length + ballRadius, -attackLine, y) &&
                       y > goalBottom - ballRadius && y < goalTop + ballRadius;
            float gained = leave.x * toward * std::min(length, 12.0f);
            // A scoring flick with leave.x = -0.8 toward a goal at negative x, 30 units of free
            // way, straight = 0.9 and k = 0.4 gives 100 + 9.6 * 0.9 - 0.04 = 108.6.
            float value = (scores ? 100.0f : 0.0f) + gained * straight - (own ? 200.0f : 0.0f) -
                          0.1f * std::fabs(k);
            // The first candidate is taken whatever its value, even a negative one; on a tie the
            // earlier stays.
            if (!best.unit || value > best.value) {
                best.unit = unit;
                best.aim = Vec3{aim, ball.transform().position().z};
                best.value = value;
                best.scores = scores;
            }
        }
    }
    return best;
}

}  // namespace game
