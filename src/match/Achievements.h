#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Prefs.h"

namespace game {

struct MatchOutcome;

// Offline achievements, each earned once and kept under "Achievement.<key>" = 1.
enum class Achievement {
    FirstWin,
    HatTrick,
    CleanSheet,
    Comeback,
    CrazyWin,
    LongRange,
    SafeHands,
    Champion,
    AllLeagues,
    Tactician,
    Collector,
    FreeCoins,
};
inline constexpr int achievementCount = 12;

struct AchievementInfo {
    const char* key;   // "firstWin"
    const char* name;  // "First win"
    const char* line;  // what earns it, in one line
    int target;        // how many it counts to: 1 for a one-off
};
const AchievementInfo& infoOf(Achievement a);

bool isEarned(Achievement a);
// How far it has come, 0 to its target (the target once earned), from the record; `t`, when
// given, is read as it will leave the store.
int progressOf(Achievement a, const engine::Prefs::Transaction* t = nullptr);

// What a settled match earns, written within its settlement; the newly earned, to announce
// once the settlement is saved.
std::vector<Achievement> earnedByMatch(engine::Prefs::Transaction& t, const MatchOutcome& o);
// What the record alone now earns (leagues, the tournament, formations, teams, free coins),
// saved at once; the newly earned.
std::vector<Achievement> earnedByRecord();

// The announcements waiting for a calm moment, first earned first. Those not yet shown are
// kept in the store (a bit an achievement, by its place in the list) and wait again after the
// next start.
inline constexpr const char* achievementsToAnnounceKey = "AchievementsToAnnounce";
void announce(Achievement a);
std::optional<Achievement> nextAnnouncement();
bool announcementWaiting();

// Every "Achievement." key, for the readers of the whole format.
std::vector<std::string> achievementKeys();

}  // namespace game
