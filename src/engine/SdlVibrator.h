#pragma once

#include <memory>

#include "engine/System.h"

namespace engine {

// The device's vibrator through SDL: the first haptic device that can rumble (a phone's
// vibrator is one), else the first game controller with rumble motors. Null when the
// device has neither, as most desktops have not.
class SdlVibrator {
  public:
    static std::unique_ptr<SdlVibrator> open();
    ~SdlVibrator();
    SdlVibrator(const SdlVibrator&) = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;

    void play(Rumble rumble);

  private:
    SdlVibrator() = default;
    void* haptic_ = nullptr;      // SDL_Haptic
    void* controller_ = nullptr;  // SDL_GameController
};

}  // namespace engine
