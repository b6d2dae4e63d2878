#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Sequence.h"

namespace game {

// The placement glides both sides share: every unit of a team into its formation slot (dir
// -1 mirrors onto the other half), or the first unit of an array onto a spot.
engine::Sequence formationGlide(std::vector<engine::GameObject*> team, int formationIndex,
                                float speed, int dir);
engine::Sequence spotGlide(std::vector<engine::GameObject*> unit, engine::Vec3 pos, float speed);

}  // namespace game
