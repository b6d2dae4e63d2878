#pragma once

#include <string>

#include "engine/Texture.h"

namespace content {

// The pictures with a headline on a ribbon: their name and size are known before they are
// painted, so that a scene can hold them while a worker paints them.
struct RibbonSize {
    const char* name;
    int width, height;
};
inline constexpr RibbonSize kGoalBannerRibbon{"goal-banner", 640, 200};
// The goal banner that slides across the pitch.
engine::TextureRef makeGoalBanner();
// A result picture: a ribbon with a headline, in the colour of the outcome.
enum class Result { YouWin, CpuWins, PlayerOneWins, PlayerTwoWins, Draw };
RibbonSize resultRibbon(Result result);
engine::TextureRef makeResultPicture(Result result);
// A net for a goal box, a fine white mesh over clear.
engine::TextureRef makeNet();

}  // namespace content
