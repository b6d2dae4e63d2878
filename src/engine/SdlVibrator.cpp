/*
 * Finds one device that can shake and plays rumbles on it through SDL. A haptic device is
 * preferred; a controller is looked for only when no haptic device will do, so at most one of the
 * two handles is set. Playing and closing go by whichever handle that is.
 */
#include "engine/SdlVibrator.h"

#include <SDL.h>

#include <cstdint>

namespace engine {

namespace {
SDL_Haptic* firstRumblingHaptic() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        // Rumble must be initialised before SDL_HapticRumblePlay can work, so a device that fails
        // here is closed and the next one tried.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            return haptic;
        SDL_HapticClose(haptic);
    }
    return nullptr;
}

SDL_GameController* firstRumblingController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) continue;
        if (SDL_GameControllerHasRumble(pad) == SDL_TRUE) return pad;
        SDL_GameControllerClose(pad);
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<SdlVibrator> SdlVibrator::open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    auto vibrator = std::unique_ptr<SdlVibrator>(new SdlVibrator());
    vibrator->haptic_ = firstRumblingHaptic();
    if (!vibrator->haptic_) vibrator->controller_ = firstRumblingController();
    if (!vibrator->haptic_ && !vibrator->controller_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    return vibrator;
}

SdlVibrator::~SdlVibrator() {
    if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void SdlVibrator::play(Rumble rumble) {
    auto ms = static_cast<Uint32>(rumble.milliseconds);
    if (haptic_) {
        SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), rumble.strength, ms);
    } else if (controller_) {
        // Scales 0 to 1 onto the motor's 16-bit range: 0.5 gives 32767. A strength above 1 would
        // not fit; SystemServices::vibrate clamps it beforehand.
        auto motor = static_cast<Uint16>(rumble.strength * 0xFFFF);
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), motor, motor, ms);
    }
}

}  // namespace engine
