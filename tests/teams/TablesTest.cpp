/*
 * Checks the formation and team tables: positions, prices, names, attributes and ownership.
 * Ownership is read from Prefs keys of the form shopItem-N, which the tests set directly before
 * asking the managers again. Formations and teams share that key space, with teams shifted by 101,
 * so several checks guard the boundary between the two. Ids outside the tables must give fixed
 * fallback values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "content/art/Pitches.h"
#include "engine/Engine.h"
#include "shell/SavedKeys.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

using engine::Vec3;
using engine::Vec4;
using game::FormationManager;
using game::TeamsManager;

namespace {

// Every formation of the table, whatever it holds, must be playable: each unit on side 1's
// half of the pitch, clear of the walls, and no two discs overlapping at kick-off.
TEST(FormationSpots, EveryFormationPutsItsDiscsApartInsideItsOwnHalf) {
    constexpr float radius = 0.9f;  // a unit's disc
    for (int f = 0; f < FormationManager::formations; ++f) {
        for (int u = 0; u < FormationManager::unitsPerSide; ++u) {
            Vec3 at = FormationManager::getPositionInFormation(f, u);
            EXPECT_GE(at.x, content::kPitchLeft + radius) << f << "/" << u;
            // Side 1 plays on negative x. A centre at -0.9 or less keeps the whole disc from
            // crossing the middle line.
            EXPECT_LE(at.x, -radius) << f << "/" << u;
            EXPECT_GE(at.y, content::kPitchBottom + radius) << f << "/" << u;
            EXPECT_LE(at.y, content::kPitchTop - radius) << f << "/" << u;
            EXPECT_EQ(at.z, FormationManager::fixedZ);
            // Comparing with earlier units alone covers each pair once: unit 2 is checked against
            // 0 and 1.
            for (int other = 0; other < u; ++other) {
                Vec3 o = FormationManager::getPositionInFormation(f, other);
                // Centres 1.8 apart are discs that just touch, which is allowed.
                EXPECT_GE(std::hypot(at.x - o.x, at.y - o.y), 2 * radius)
                    << f << ": " << u << "/" << other;
            }
        }
    }
    // One past the end and one below the start, for both arguments, give the zero vector. That
    // spot would fail the x check above, so it can't pass for a real position.
    for (auto [f, u] : {std::pair{FormationManager::formations, 0}, std::pair{0, 5},
                        std::pair{-1, 0}, std::pair{0, -1}})
        EXPECT_EQ(FormationManager::getPositionInFormation(f, u), (Vec3{0, 0, 0}));
}

TEST(FormationInfo, PricesAndOwnershipFollowTheStore) {
    engine::Engine engine;
    // x is the price and y is 1 when owned. Formation 0 counts as owned with no key set.
    EXPECT_EQ(FormationManager::getFormationInfo(0), (Vec4{100, 1, 0, 0}));
    EXPECT_EQ(FormationManager::getFormationInfo(3), (Vec4{200, 0, 0, 0}));
    EXPECT_EQ(FormationManager::getFormationInfo(4), (Vec4{300, 0, 0, 0}));
    EXPECT_EQ(FormationManager::getFormationInfo(7), (Vec4{300, 0, 0, 0}));
    engine::Prefs::setInt("shopItem-4", 1);
    engine::Prefs::setInt("shopItem-2", 2);  // only 1 means owned
    engine::Prefs::setInt("shopItem-7", 1);
    // The new value shows without any reload, so ownership must be looked up on each call.
    EXPECT_EQ(FormationManager::getFormationInfo(4), (Vec4{300, 1, 0, 0}));
    EXPECT_EQ(FormationManager::getFormationInfo(2), (Vec4{100, 0, 0, 0}));
    EXPECT_EQ(FormationManager::getFormationInfo(7), (Vec4{300, 1, 0, 0}));
}

TEST(FormationNames, UnknownIdsReadAsTheFirst) {
    const std::pair<int, const char*> names[] = {{0, "1-2-2"}, {1, "1-3-1"},     {2, "1-2-1-1"},
                                                 {3, "1-4-0"}, {4, "1-1-1-1-1"}, {9, "1-2-2"},
                                                 {-1, "1-2-2"}};
    for (auto [id, name] : names) EXPECT_EQ(FormationManager::getFormationString(id), name) << id;
}

TEST(TeamSettings, AttributesOwnershipAndUnknownTeams) {
    engine::Engine engine;
    EXPECT_EQ(TeamsManager::getTeamSettings(0), (Vec4{7, 5, 3, 1}));
    EXPECT_EQ(TeamsManager::getTeamSettings(1), (Vec4{5, 6, 5, 0}));
    EXPECT_EQ(TeamsManager::getTeamSettings(38), (Vec4{10, 10, 10, 0}));
    EXPECT_EQ(TeamsManager::getTeamSettings(46), (Vec4{4, 3, 5, 0}));
    // Ids run from 0 to 46, so 47 is the first unknown one. The fallback has w = 1, the same as an
    // unlocked team.
    EXPECT_EQ(TeamsManager::getTeamSettings(47), (Vec4{3, 3, 0, 1}));
    EXPECT_EQ(TeamsManager::getTeamSettings(-1), (Vec4{3, 3, 0, 1}));
    // INT_MAX - 100 is the smallest id for which adding 101 no longer fits an int.
    for (int extreme : {INT_MAX, INT_MIN, INT_MAX - 100})  // no key built, nothing overflows
        EXPECT_EQ(TeamsManager::getTeamSettings(extreme), (Vec4{3, 3, 0, 1}));
    // 2147483647 + 101 = 2147483748, which needs a type wider than 32-bit int.
    EXPECT_EQ(game::keys::shopItem(game::keys::teamItemId(INT_MAX)), "shopItem-2147483748");
    engine::Prefs::setInt("shopItem-102", 1);
    EXPECT_EQ(TeamsManager::getTeamSettings(1).w, 1);
    // Formation 3 and team 3 own different keys.
    engine::Prefs::setInt("shopItem-3", 1);
    // Team 3 looks at shopItem-104, so formation 3's key must leave it locked.
    EXPECT_EQ(TeamsManager::getTeamSettings(3).w, 0);
    int unlocked = 0;
    // Team 1 was unlocked above; removing its key (1 + 101) leaves the count below with just the
    // teams that are free from the start.
    engine::Prefs::deleteKey("shopItem-102");
    for (int t = 0; t < 47; ++t) unlocked += TeamsManager::getTeamSettings(t).w == 1;
    EXPECT_EQ(unlocked, 22);
}

}  // namespace
