#pragma once

#include "engine/Math.h"

namespace game {

// The playing attributes of the 47 teams: power, extra turn time, aim, and ownership.
class TeamsManager {
  public:
    static constexpr int teamCount = 47;

    // (power, time, aim, unlocked); ids outside 0..46 give (3, 3, 0, 1). Unlocked is also 1
    // when "shopItem-" + (teamID + 101) reads exactly 1.
    static engine::Vec4 getTeamSettings(int teamID);
};

}  // namespace game
