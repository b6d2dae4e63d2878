#pragma once

namespace engine {

// The listener's master volume, over every sound of the game.
namespace AudioListener {
float volume();
void setVolume(float volume);  // clamped to 0..1
}  // namespace AudioListener

}  // namespace engine
