/*
 * Keeps the CPU's level behind two caches, one for the saved setting and one for the level the
 * match plays. The match's level falls back to the cached setting unless a tournament kept its
 * own. Saving empties both caches before it writes, so the next question reads the store again.
 */
#include "shell/CpuLevel.h"

#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "shell/MatchMode.h"
#include "shell/ReadOncePerScene.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

const char* nameOf(CpuLevel level) {
    switch (level) {
        case CpuLevel::Easy:
            return "Easy";
        case CpuLevel::Hard:
            return "Hard";
        case CpuLevel::Normal:
            break;
    }
    // Reached for Normal and for a value outside the enum, so the result is never null.
    return "Normal";
}

namespace {
CpuLevel levelSavedAs(const char* key) {
    if (!Prefs::hasKey(key)) return CpuLevel::Normal;
    int saved = Prefs::getInt(key, 1);
    // Checked before the cast: with three levels, 0 to 2 pass, while -1 and 3 are logged and play
    // as Normal.
    if (saved < 0 || saved >= cpuLevels) {
        Debug::logErrorOncePerScene("The saved CPU level " + std::to_string(saved) +
                                    " is not a level; the CPU plays at Normal");
        return CpuLevel::Normal;
    }
    return static_cast<CpuLevel>(saved);
}

CpuLevel readSaved() {
    return levelSavedAs(keys::CpuLevel);
}

// A tournament drawn before its level was kept with it plays the setting, as it did.
CpuLevel readForMatch() {
    if (MatchMode::current().tournament() && Prefs::hasKey(keys::TournamentCpuLevel))
        return levelSavedAs(keys::TournamentCpuLevel);
    return savedCpuLevel();
}

ReadOncePerScene<CpuLevel, &readSaved> sceneLevel;
ReadOncePerScene<CpuLevel, &readForMatch> matchLevel;
}  // namespace

CpuLevel savedCpuLevel() {
    return sceneLevel.get();
}

CpuLevel cpuLevelOfMatch() {
    return matchLevel.get();
}

bool saveCpuLevel(CpuLevel level) {
    sceneLevel.forget();  // read anew, whether or not the store took it
    // This one may hold the setting too, through readForMatch.
    matchLevel.forget();
    if (Prefs::setInt(keys::CpuLevel, static_cast<int>(level))) return true;
    Debug::logError("The CPU level could not be saved");
    return false;
}

}  // namespace game
