#pragma once

namespace game {

// The master volume the player's sound setting ("Volindex") asks for: 1 with sound on (0),
// 0 with sound off (1). Any other saved value plays with sound on, with an error line.
float soundSettingVolume();
// Sets the master volume to what the sound setting asks for.
void applySoundSetting();

}  // namespace game
