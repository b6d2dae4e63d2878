/*
 * Keeps the player's sound and music switches in the saved preferences, read afresh on each call
 * with no copy held here; saving the sound switch does not change the master volume until
 * applySoundSetting() is called.
 */
#include "shell/AudioSettings.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "shell/SavedKeys.h"

namespace game {

namespace {
bool settingOn(const char* key) {
    // A key never saved reads as 0, so both settings start on.
    int setting = engine::Prefs::getInt(key, 0);
    if (setting == 1) return false;
    if (setting != 0)
        engine::Debug::logErrorOncePerScene(std::string("The saved \"") + key + "\" " +
                                            std::to_string(setting) +
                                            " is neither on (0) nor off (1); on");
    return true;
}
}  // namespace

bool soundOn() {
    return settingOn(keys::Volindex);
}

bool musicOn() {
    return settingOn(keys::Musicindex);
}

void saveSoundOn(bool on) {
    engine::Prefs::setInt(keys::Volindex, on ? 0 : 1);
}

void saveMusicOn(bool on) {
    engine::Prefs::setInt(keys::Musicindex, on ? 0 : 1);
}

float soundSettingVolume() {
    return soundOn() ? 1.0f : 0.0f;
}

void applySoundSetting() {
    engine::AudioListener::setVolume(soundSettingVolume());
}

}  // namespace game
