#pragma once

#include <string>

#include "engine/Texture.h"

namespace content {

// The goal banner that slides across the pitch.
engine::TextureRef makeGoalBanner();
// A result picture: a ribbon with a headline, in the colour of the outcome.
enum class Result { YouWin, CpuWins, PlayerOneWins, PlayerTwoWins, Draw };
engine::TextureRef makeResultPicture(Result result);
// A net for a goal box, a fine white mesh over clear.
engine::TextureRef makeNet();

}  // namespace content
