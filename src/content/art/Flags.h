#pragma once

#include "engine/Texture.h"

namespace content {

inline constexpr int kTeamCount = 47;

// The flag of team `team` (0..46): a bold layout in strong colours that still reads when the
// square is cut to a small disc.
engine::TextureRef makeFlag(int team, int size = 128);

}  // namespace content
