#pragma once

#include <array>
#include <string>

#include "engine/Math.h"

namespace game {

// The formations: each one's name, price and the spots of a side's five units, in one table
// that everything showing or selling formations reads (and lays itself out from its length).
// Spots are written for side 1 (defending negative x); mirrored sides negate x.
struct Formation {
    struct Spot {
        float x, dy;  // dy is added to FormationManager::yFixer
    };
    const char* name;
    int price;
    std::array<Spot, 5> spots;
};

inline constexpr std::array<Formation, 5> kFormations = {{
    {"1-2-2", 100, {{{-15, 0}, {-10, 5}, {-10, -5}, {-4.5f, 2}, {-4.5f, -2}}}},
    {"1-3-1", 100, {{{-14, 0}, {-9.5f, 0}, {-7, 3.5f}, {-7, -3.5f}, {-3, 0}}}},
    {"1-2-1-1", 100, {{{-15, 0}, {-11, 3.5f}, {-11, -3.5f}, {-6, 0}, {-3, 0}}}},
    {"1-4-0", 200, {{{-14, 0}, {-11, 5.5f}, {-11, 2}, {-11, -2}, {-11, -5.5f}}}},
    {"1-1-1-1-1", 300, {{{-15, 0}, {-12.5f, 2.5f}, {-9, 4.5f}, {-5, 5.5f}, {-1.5f, 5.5f}}}},
}};

class FormationManager {
  public:
    static constexpr int formations = static_cast<int>(kFormations.size());
    static constexpr int unitsPerSide = 5;
    static constexpr float fixedZ = -0.5f;
    static constexpr float yFixer = -0.75f;
    // What a formation outside the table costs.
    static constexpr int unknownPrice = 300;

    // (x, yFixer + dy, fixedZ); (0, 0, 0) when either index is outside the table.
    static engine::Vec3 getPositionInFormation(int formationIndex, int unitIndex);
    // (price, unlocked, 0, 0); unlocked is 1 when "shopItem-" + id reads exactly 1.
    static engine::Vec4 getFormationInfo(int formationID);
    // The formation's name; the first formation's for an id outside the table.
    static std::string getFormationString(int formationID);
};

}  // namespace game
