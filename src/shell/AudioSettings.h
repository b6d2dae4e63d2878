#pragma once

namespace game {

// The player's sound and music settings ("Volindex", "Musicindex": 0 on, 1 off). Any other
// saved value reads as on, with an error line, so that a damaged store never silences the
// game for good: the next toggle writes a proper value.
bool soundOn();
bool musicOn();
void saveSoundOn(bool on);
void saveMusicOn(bool on);

// The master volume the sound setting asks for: 1 on, 0 off.
float soundSettingVolume();
// Sets the master volume to what the sound setting asks for.
void applySoundSetting();

}  // namespace game
