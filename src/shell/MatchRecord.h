#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Prefs.h"
#include "shell/MatchMode.h"
#include "shell/SavedKeys.h"

namespace game {

// The player's record, kept in the store under "Record." keys and added to once for each
// settled match, in the settlement's own transaction. Two players count from side 1's side.
enum class RecordMode { League, Crazy, ShootOut, Tournament, TwoPlayers };
inline constexpr int recordModes = 5;

const char* keyNameOf(RecordMode mode);  // "league", "crazy", "shootOut", ...
const char* titleOf(RecordMode mode);    // "League", "Crazy", "Shoot-out", ...
// The records' row of the mode's row (kModes); keys of no mode count as single player's
// league play.
RecordMode recordModeOf(const MatchMode& mode);

// One mode's numbers, or all modes' together ("Record.total.").
struct ModeRecord {
    int32_t played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
    int32_t bestWinFor = 0, bestWinAgainst = 0;  // the widest win's score; 0-0 for none
    int32_t streak = 0, longestStreak = 0;       // wins in a row: now, and the most
};
// Across all play.
struct OverallRecord {
    int32_t flicks = 0, shotsOnTarget = 0, cleanSheets = 0, goalsFromOwnHalf = 0;
    int32_t tournamentsWon = 0;
    std::vector<int32_t> leaguesWon;  // by league id
};
// One of the last results, newest first.
struct RecentResult {
    char mark = 'D';  // 'W', 'D' or 'L'
    int goalsFor = 0, goalsAgainst = 0;
    RecordMode mode = RecordMode::League;
};
inline constexpr size_t recentResultsKept = 10;

// What a settled match adds to the record.
struct MatchOutcome {
    RecordMode mode = RecordMode::League;
    int goalsFor = 0, goalsAgainst = 0;
    int flicks = 0, shotsOnTarget = 0, goalsFromOwnHalf = 0;
    int leagueId = -1;  // the league whose match was won or lost; -1 outside one
    bool tournamentWon = false;
    int formation = -1;      // side 1's at the end, whose wins are counted; -1 for none
    int largestDeficit = 0;  // the most goals side 1 was behind at any moment
    int saves = 0;           // the other side's kicks kept out, in a shoot-out
};

void recordMatch(engine::Prefs::Transaction& saved, const MatchOutcome& outcome);

// Numbered counts of the record, and the free coins taken.
inline constexpr const char* leagueWonPrefix = "Record.leagueWon-";          // + league id
inline constexpr const char* formationWinsPrefix = "Record.formationWins-";  // + formation id
inline constexpr const char* freeCoinsTakenKey = "Record.freeCoinsTaken";

ModeRecord savedRecord(RecordMode mode);
ModeRecord savedTotal();
OverallRecord savedOverall(int leagues);
// Unreadable entries are left out with an error line.
std::vector<RecentResult> savedRecentResults();

// Every key the record may write, with what it holds, for the readers of the whole format.
std::vector<std::pair<std::string, keys::Holds>> recordKeys(int leagues, int formations);

}  // namespace game
