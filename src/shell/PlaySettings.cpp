#include "shell/PlaySettings.h"

#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/System.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

namespace {

// One saved switch, read at its first question in each scene and kept to its end, so that a
// bad value is reported once, not every frame something asks.
class SavedSwitch {
  public:
    SavedSwitch(const char* key, bool byDefault) : key_(key), default_(byDefault) {}

    bool value() {
        uint64_t scene = Scenes::sceneSerial();
        if (readInScene_ != scene) {
            value_ = read();
            readInScene_ = scene;
        }
        return value_;
    }

    bool save(bool on) {
        readInScene_ = 0;  // read anew, whether or not the store took it
        if (Prefs::setInt(key_, on ? 1 : 0)) return true;
        Debug::logError(std::string("The setting \"") + key_ + "\" could not be saved");
        return false;
    }

  private:
    bool read() const {
        if (!Prefs::hasKey(key_)) return default_;
        int saved = Prefs::getInt(key_, default_ ? 1 : 0);
        if (saved == 0 || saved == 1) return saved == 1;
        Debug::logError(std::string("The saved \"") + key_ + "\" " + std::to_string(saved) +
                        " is neither on (1) nor off (0); " + (default_ ? "on" : "off"));
        return default_;
    }

    const char* key_;
    bool default_;
    uint64_t readInScene_ = 0;
    bool value_ = false;
};

SavedSwitch vibration{keys::Vibration, true};
SavedSwitch reduceMotion{keys::ReduceMotion, false};
SavedSwitch lessonDone{keys::LessonDone, false};

}  // namespace

bool vibrationOn() {
    return vibration.value();
}
bool motionReduced() {
    return reduceMotion.value();
}
bool lessonFinished() {
    return lessonDone.value();
}
bool saveVibrationOn(bool on) {
    return vibration.save(on);
}
bool saveMotionReduced(bool on) {
    return reduceMotion.save(on);
}
bool saveLessonFinished() {
    return lessonDone.save(true);
}

void buzz(Buzz kind) {
    if (!vibrationOn()) return;
    if (kind == Buzz::Flick)
        Handheld::vibrate(40, 0.5f);
    else
        Handheld::vibrate(350, 0.9f);
}

}  // namespace game
