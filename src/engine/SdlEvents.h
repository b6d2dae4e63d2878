#pragma once

#include <optional>

#include "engine/Engine.h"

union SDL_Event;

namespace engine {

class InputState;

// Turns one SDL event into the engine's input; positions are scaled from window points to
// drawable pixels for high-DPI screens.
void translateSdlEvent(const SDL_Event& event, InputState& input, float pixelsPerPointX,
                       float pixelsPerPointY, int drawableW, int drawableH);

// A phone's life-cycle event (Android's, or a desktop window minimised and restored).
std::optional<Engine::AppEvent> appEventFromSdl(const SDL_Event& event);

}  // namespace engine
