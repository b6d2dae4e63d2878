#pragma once

#include "engine/Texture.h"
#include "teams/TeamsManager.h"

namespace content {

// A flag for every team of the team table.
inline constexpr int kTeamCount = game::TeamsManager::teamCount;

// The flag of team `team`: a bold layout in strong colours that still reads when the square
// is cut to a small disc.
engine::TextureRef makeFlag(int team, int size = 128);

}  // namespace content
