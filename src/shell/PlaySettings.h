#pragma once

namespace game {

// The player's switches beside sound and music, each saved 1 on and 0 off, read once a
// scene (a bad saved value is reported once and reads as the default):
// "Vibration", default on; "ReduceMotion", default off; "LessonDone", whether the first
// lesson has been finished once, default not.
bool vibrationOn();
bool motionReduced();
bool lessonFinished();
// False, with an error line, when the store refused it.
bool saveVibrationOn(bool on);
bool saveMotionReduced(bool on);
bool saveLessonFinished();

// What the device's vibrator says, when vibration is on: a short tap as a flick leaves the
// finger, a longer shake at a goal.
enum class Buzz { Flick, Goal };
void buzz(Buzz kind);

}  // namespace game
