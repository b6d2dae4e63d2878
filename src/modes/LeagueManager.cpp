/*
 * Looks up a league's numbers in a fixed table; the id is range-checked before it becomes an
 * unsigned index, so a negative one gets the default.
 */
#include "modes/LeagueManager.h"

#include <array>

namespace game {

engine::Vec3 LeagueManager::GetLeaguesSettings(int id) {
    static constexpr std::array<engine::Vec3, totalLeagues> table = {{
        {25, 0, 120},
        {80, 25, 60},
        {150, 50, 120},
        {500, 200, 150},
        {1000, 300, 180},
        {1500, 500, 90},
        {800, 250, 120},
        {1500, 500, 90},
        {5000, 2000, 120},
    }};
    if (id < 0 || id >= totalLeagues) return {100, 50, 120};
    return table[static_cast<size_t>(id)];
}

}  // namespace game
