#pragma once

#include <string>

#include "engine/Math.h"

namespace game {

// Where each of a side's five units stands in each formation, and the formations' names,
// prices and ownership. Written for side 1 (defending negative x); mirrored sides negate x.
class FormationManager {
  public:
    static constexpr int formations = 5;
    static constexpr float fixedZ = -0.5f;
    static constexpr float yFixer = -0.75f;

    // (x, yFixer + dy, fixedZ); (0, 0, 0) when either index is outside 0..4.
    static engine::Vec3 getPositionInFormation(int formationIndex, int unitIndex);
    // (price, unlocked, 0, 0); unlocked is 1 when "shopItem-" + id reads exactly 1.
    static engine::Vec4 getFormationInfo(int formationID);
    static std::string getFormationString(int formationID);
};

}  // namespace game
