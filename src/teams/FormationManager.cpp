#include "teams/FormationManager.h"

#include <array>

#include "engine/Prefs.h"
#include "shell/SavedKeys.h"

namespace game {

namespace {
struct Spot {
    float x, dy;
};

constexpr std::array<std::array<Spot, 5>, FormationManager::formations> kSpots = {{
    {{{-15, 0}, {-10, 5}, {-10, -5}, {-4.5f, 2}, {-4.5f, -2}}},           // 1-2-2
    {{{-14, 0}, {-9.5f, 0}, {-7, 3.5f}, {-7, -3.5f}, {-3, 0}}},           // 1-3-1
    {{{-15, 0}, {-11, 3.5f}, {-11, -3.5f}, {-6, 0}, {-3, 0}}},            // 1-2-1-1
    {{{-14, 0}, {-11, 5.5f}, {-11, 2}, {-11, -2}, {-11, -5.5f}}},         // 1-4-0
    {{{-15, 0}, {-12.5f, 2.5f}, {-9, 4.5f}, {-5, 5.5f}, {-1.5f, 5.5f}}},  // 1-1-1-1-1
}};

constexpr std::array<float, FormationManager::formations> kPrices = {100, 100, 100, 200, 300};
}  // namespace

engine::Vec3 FormationManager::getPositionInFormation(int formationIndex, int unitIndex) {
    if (formationIndex < 0 || formationIndex >= formations || unitIndex < 0 || unitIndex >= 5)
        return {};
    const Spot& s = kSpots[static_cast<size_t>(formationIndex)][static_cast<size_t>(unitIndex)];
    return {s.x, yFixer + s.dy, fixedZ};
}

engine::Vec4 FormationManager::getFormationInfo(int formationID) {
    bool known = formationID >= 0 && formationID < formations;
    float price = known ? kPrices[static_cast<size_t>(formationID)] : 300.0f;
    float unlocked = formationID == 0 ? 1.0f : 0.0f;
    if (engine::Prefs::getInt(keys::shopItem(keys::formationItemId(formationID)), 0) == 1)
        unlocked = 1;
    return {price, unlocked, 0, 0};
}

std::string FormationManager::getFormationString(int formationID) {
    switch (formationID) {
        case 1:
            return "1-3-1";
        case 2:
            return "1-2-1-1";
        case 3:
            return "1-4-0";
        case 4:
            return "1-1-1-1-1";
        default:
            return "1-2-2";
    }
}

}  // namespace game
