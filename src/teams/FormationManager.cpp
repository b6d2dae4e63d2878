/*
 * Answers questions about the formation table: where a unit stands, what a formation costs,
 * whether it is unlocked and its name. An id outside the table gets a fallback instead of an
 * error.
 */
#include "teams/FormationManager.h"

#include "engine/Prefs.h"
#include "shell/SavedKeys.h"

namespace game {

namespace {
const Formation* entry(int id) {
    return id >= 0 && id < FormationManager::formations ? &kFormations[static_cast<size_t>(id)]
                                                        : nullptr;
}
}  // namespace

// Formation 0, unit 1 has the spot (-10, 5), which gives (-10, 4.25, -0.5).
engine::Vec3 FormationManager::getPositionInFormation(int formationIndex, int unitIndex) {
    const Formation* f = entry(formationIndex);
    if (!f || unitIndex < 0 || unitIndex >= unitsPerSide) return {};
    const Formation::Spot& s = f->spots[static_cast<size_t>(unitIndex)];
    return {s.x, yFixer + s.dy, fixedZ};
}

engine::Vec4 FormationManager::getFormationInfo(int formationID) {
    const Formation* f = entry(formationID);
    float price = static_cast<float>(f ? f->price : unknownPrice);
    // Formation 0 is free from the start; the others need their saved item to read 1.
    float unlocked = formationID == 0 ? 1.0f : 0.0f;
    if (engine::Prefs::getInt(keys::shopItem(keys::formationItemId(formationID)), 0) == 1)
        unlocked = 1;
    return {price, unlocked, 0, 0};
}

std::string FormationManager::getFormationString(int formationID) {
    const Formation* f = entry(formationID);
    return f ? f->name : kFormations[0].name;
}

}  // namespace game
