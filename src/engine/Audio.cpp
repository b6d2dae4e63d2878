#include "engine/Audio.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {

namespace AudioListener {
float volume() {
    return Engine::current().masterVolume();
}
void setVolume(float volume) {
    Engine::current().setMasterVolume(std::isfinite(volume) ? Mathf::clamp01(volume) : 1.0f);
}
}  // namespace AudioListener

}  // namespace engine
