#include "shell/CpuLevel.h"

#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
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
    return "Normal";
}

namespace {
CpuLevel readSaved() {
    if (!Prefs::hasKey(keys::CpuLevel)) return CpuLevel::Normal;
    int saved = Prefs::getInt(keys::CpuLevel, 1);
    if (saved < 0 || saved >= cpuLevels) {
        Debug::logError("The saved CPU level " + std::to_string(saved) +
                        " is not a level; the CPU plays at Normal");
        return CpuLevel::Normal;
    }
    return static_cast<CpuLevel>(saved);
}

ReadOncePerScene<CpuLevel, &readSaved> sceneLevel;
}  // namespace

CpuLevel savedCpuLevel() {
    return sceneLevel.get();
}

bool saveCpuLevel(CpuLevel level) {
    sceneLevel.forget();  // read anew, whether or not the store took it
    if (Prefs::setInt(keys::CpuLevel, static_cast<int>(level))) return true;
    Debug::logError("The CPU level could not be saved");
    return false;
}

}  // namespace game
