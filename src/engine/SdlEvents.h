#pragma once

union SDL_Event;

namespace engine {

class InputState;

// Turns one SDL event into the engine's input; positions are scaled from window points to
// drawable pixels for high-DPI screens.
void translateSdlEvent(const SDL_Event& event, InputState& input, float pixelsPerPointX,
                       float pixelsPerPointY, int drawableW, int drawableH);

}  // namespace engine
