/*
 * Keeps three on/off switches, each made of a reader that knows its default and a per-scene cache
 * over that reader. Questions go through the cache; a save clears it before writing, so the next
 * question reads the store again. `buzz` asks the vibration switch before it drives the device.
 */
#include "shell/PlaySettings.h"

#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/System.h"
#include "shell/ReadOncePerScene.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

namespace {

bool readSwitch(const char* key, bool byDefault) {
    // A key never saved is normal and gives the default without an error line.
    if (!Prefs::hasKey(key)) return byDefault;
    int saved = Prefs::getInt(key, byDefault ? 1 : 0);
    // A saved 2 does not count as on: it is logged and the default is returned.
    if (saved == 0 || saved == 1) return saved == 1;
    Debug::logError(std::string("The saved \"") + key + "\" " + std::to_string(saved) +
                    " is neither on (1) nor off (0); " + (byDefault ? "on" : "off"));
    return byDefault;
}
bool readVibration() {
    return readSwitch(keys::Vibration, true);
}
bool readReduceMotion() {
    return readSwitch(keys::ReduceMotion, false);
}
bool readLessonDone() {
    return readSwitch(keys::LessonDone, false);
}

ReadOncePerScene<bool, &readVibration> vibration;
ReadOncePerScene<bool, &readReduceMotion> reduceMotion;
ReadOncePerScene<bool, &readLessonDone> lessonDone;

template <class Setting>
bool save(Setting& setting, const char* key, bool on) {
    setting.forget();  // read anew, whether or not the store took it
    if (Prefs::setInt(key, on ? 1 : 0)) return true;
    Debug::logError(std::string("The setting \"") + key + "\" could not be saved");
    return false;
}

}  // namespace

bool vibrationOn() {
    return vibration.get();
}
bool motionReduced() {
    return reduceMotion.get();
}
bool lessonFinished() {
    return lessonDone.get();
}
bool saveVibrationOn(bool on) {
    return save(vibration, keys::Vibration, on);
}
bool saveMotionReduced(bool on) {
    return save(reduceMotion, keys::ReduceMotion, on);
}
// Takes no value: a finished lesson can be marked here but not unmarked.
bool saveLessonFinished() {
    return save(lessonDone, keys::LessonDone, true);
}

void buzz(Buzz kind) {
    if (!vibrationOn()) return;
    if (kind == Buzz::Flick)
        Handheld::vibrate(40, 0.5f);
    else
        Handheld::vibrate(350, 0.9f);
}

}  // namespace game
