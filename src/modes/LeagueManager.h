#pragma once

#include "engine/Math.h"

namespace game {

// The league table: prize, entry fee and match length of the nine leagues.
class LeagueManager {
  public:
    static constexpr int totalLeagues = 9;

    // (prize, entry fee, duration in seconds) for ids 0..8; any other id (100, 50, 120).
    static engine::Vec3 GetLeaguesSettings(int id);
};

}  // namespace game
