/*
 * Turns the saved sound switch into a master volume of 0 or 1.
 */
#include "shell/SoundSetting.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "shell/SavedKeys.h"

namespace game {

float soundSettingVolume() {
    int setting = engine::Prefs::getInt(keys::Volindex, 0);
    if (setting == 1) return 0;
    if (setting != 0)
        engine::Debug::logError("The saved \"Volindex\" " + std::to_string(setting) +
                                " is neither on (0) nor off (1); sound stays on");
    return 1;
}

// Reads the store on each call, so it has to run after a new setting is written.
void applySoundSetting() {
    engine::AudioListener::setVolume(soundSettingVolume());
}

}  // namespace game
