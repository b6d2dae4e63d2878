#pragma once

namespace game {

// How well the CPU plays, chosen on setup wherever it plays and saved under "CpuLevel":
// 0 Easy, 1 Normal (the default, the CPU as it always played), 2 Hard.
enum class CpuLevel { Easy = 0, Normal = 1, Hard = 2 };
inline constexpr int cpuLevels = 3;

const char* nameOf(CpuLevel level);
// The saved level, read once a scene (the setup, the match's CPU and its top bar ask it):
// Normal when none is saved, or, with an error line, when the saved number is not a level.
CpuLevel savedCpuLevel();
// The level this scene's match plays at: a tournament's match plays the level its tournament
// was drawn with ("TournamentCpuLevel"), any other match the saved setting.
CpuLevel cpuLevelOfMatch();
// False, with an error line, when the store refused it.
bool saveCpuLevel(CpuLevel level);

}  // namespace game
