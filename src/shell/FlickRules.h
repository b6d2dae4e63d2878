#pragma once

#include "engine/Math.h"

// How hard a flick is, for the human sides and the CPU alike: the numbers a designer tunes.
namespace game::flick {

// A drag shorter than this is no flick; from this length on the arrows show.
inline constexpr float minimumDrag = 0.75f;
// A drag counts up to this length; longer drags give the same power.
inline constexpr float fullDrag = 3;
// Power per unit of drag, before the team's factor: a full drag gives 27.
inline constexpr float powerPerUnit = 9;
// A human flick is multiplied by 1 + team power / 35, the CPU's by 1 + team power / 60.
inline constexpr float humanTeamPowerDivisor = 35;
inline constexpr float cpuTeamPowerDivisor = 60;
// An impulse at least this strong is scaled down once (not clamped): by 0.85 for a human
// flick, halved for the CPU's.
inline constexpr float strongImpulse = 40;
inline constexpr float humanStrongScale = 0.85f;
inline constexpr float cpuStrongScale = 0.5f;
// A flick whose power is above this counts as a shot, otherwise as a pass.
inline constexpr float shotPower = 15;

inline float teamFactor(float teamPower, float divisor) {
    return teamPower / divisor + 1;
}
inline engine::Vec3 tamed(engine::Vec3 impulse, float strongScale) {
    return impulse.magnitude() >= strongImpulse ? impulse * strongScale : impulse;
}
inline bool isShot(float power) {
    return power > shotPower;
}

}  // namespace game::flick
