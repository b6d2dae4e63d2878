#include "shell/CpuLevel.h"

#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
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

CpuLevel savedCpuLevel() {
    if (!Prefs::hasKey(keys::CpuLevel)) return CpuLevel::Normal;
    int saved = Prefs::getInt(keys::CpuLevel, 1);
    if (saved < 0 || saved >= cpuLevels) {
        Debug::logError("The saved CPU level " + std::to_string(saved) +
                        " is not a level; the CPU plays at Normal");
        return CpuLevel::Normal;
    }
    return static_cast<CpuLevel>(saved);
}

bool saveCpuLevel(CpuLevel level) {
    if (Prefs::setInt(keys::CpuLevel, static_cast<int>(level))) return true;
    Debug::logError("The CPU level could not be saved");
    return false;
}

}  // namespace game
