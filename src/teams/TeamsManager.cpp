/*
 * Looks up a team's attributes in a fixed table and joins them with what the store says about
 * ownership. The table is constant, so a purchase shows up only through the store lookup.
 */
#include "teams/TeamsManager.h"

#include <array>

#include "engine/Prefs.h"
#include "shell/SavedKeys.h"

namespace game {

namespace {
struct Team {
    float power, time, aim;
    bool unlocked;
};

// Rows hold five teams, so the third row starts at id 10. Too few entries would still compile and
// leave zeroed, locked teams at the end.
constexpr std::array<Team, TeamsManager::teamCount> kTeams = {{
    {7, 5, 3, true},  {5, 6, 5, false}, {4, 8, 2, true},  {3, 6, 6, false},    {9, 3, 2, false},
    {3, 10, 3, true}, {5, 7, 4, true},  {4, 9, 5, false}, {8, 3, 7, true},     {5, 6, 2, false},
    {3, 9, 5, true},  {5, 6, 2, true},  {4, 8, 4, false}, {3, 6, 6, false},    {9, 3, 2, true},
    {3, 10, 3, true}, {5, 7, 4, false}, {4, 9, 5, true},  {8, 3, 7, false},    {5, 6, 2, true},
    {3, 9, 5, true},  {5, 6, 2, false}, {4, 8, 4, true},  {3, 6, 6, false},    {9, 3, 2, false},
    {3, 10, 3, true}, {5, 7, 4, true},  {4, 9, 5, false}, {8, 3, 7, true},     {5, 6, 2, false},
    {3, 9, 5, true},  {4, 3, 5, false}, {5, 7, 3, false}, {10, 9, 7, false},   {3, 1, 2, true},
    {4, 3, 5, false}, {5, 5, 6, false}, {3, 3, 3, true},  {10, 10, 10, false}, {5, 7, 3, false},
    {2, 3, 5, true},  {4, 2, 5, false}, {5, 3, 5, false}, {1, 3, 2, true},     {8, 5, 7, false},
    {3, 1, 2, true},  {4, 3, 5, false},
}};
}  // namespace

engine::Vec4 TeamsManager::getTeamSettings(int teamID) {
    if (teamID < 0 || teamID >= teamCount) return {3, 3, 0, 1};  // no such team: a plain one
    const Team& t = kTeams[static_cast<size_t>(teamID)];
    // The store is read only for teams the table locks: id 1 gives (5, 6, 5, 0) until its shop
    // item reads 1.
    bool unlocked =
        t.unlocked || engine::Prefs::getInt(keys::shopItem(keys::teamItemId(teamID)), 0) == 1;
    return {t.power, t.time, t.aim, unlocked ? 1.0f : 0.0f};
}

}  // namespace game
