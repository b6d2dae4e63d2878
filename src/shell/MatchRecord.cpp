/*
 * Adds settled matches to counters in the store and reads them back. recordMatch counts a match
 * under its mode and again under "total", then adds the overall, league and formation counts and
 * rewrites the list of recent results, all through the caller's transaction. The same key builders
 * and `read` serve both directions, so what is written and what the screens load stay under the
 * same names. recordKeys names the whole set for code that handles the saved format.
 */
#include "shell/MatchRecord.h"

#include <charconv>
#include <sstream>

#include "engine/Log.h"
#include "shell/MatchModes.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* kRecent = "Record.recent";
// Only recordKeys walks this list. `read` and `add` spell the field names themselves, so a new
// field has to be entered in all three places.
constexpr const char* kModeFields[] = {"played",   "won",          "drawn",      "lost",
                                       "goalsFor", "goalsAgainst", "bestWinFor", "bestWinAgainst",
                                       "streak",   "longestStreak"};
constexpr const char* kOverallFields[] = {"flicks", "shotsOnTarget", "cleanSheets",
                                          "goalsFromOwnHalf", "tournamentsWon"};

std::string modeKey(const char* mode, const char* field) {
    return std::string("Record.") + mode + "." + field;
}
std::string overallKey(const char* field) {
    return std::string("Record.") + field;
}
std::string leagueWonKey(int league) {
    return keys::numbered(leagueWonPrefix, league);
}

// The record of one mode ("total" for all), read as the transaction will leave it.
ModeRecord read(const Prefs::Transaction* t, const char* mode) {
    // A null transaction means the count comes straight from the store.
    auto get = [&](const char* field) {
        std::string key = modeKey(mode, field);
        return t ? savedCount(*t, key) : savedCount(key);
    };
    ModeRecord r;
    r.played = get("played");
    r.won = get("won");
    r.drawn = get("drawn");
    r.lost = get("lost");
    r.goalsFor = get("goalsFor");
    r.goalsAgainst = get("goalsAgainst");
    r.bestWinFor = get("bestWinFor");
    r.bestWinAgainst = get("bestWinAgainst");
    r.streak = get("streak");
    r.longestStreak = get("longestStreak");
    return r;
}

void add(Prefs::Transaction& t, const char* mode, const MatchOutcome& o) {
    // Taken before anything is counted, so the streak and best win below are those from before
    // this match.
    ModeRecord r = read(&t, mode);
    auto count = [&](const char* field, int64_t delta) {
        // Zero deltas write nothing: a 0-0 draw adds to "played" and "drawn" but leaves both goal
        // counts alone.
        if (delta != 0) addToSavedCount(t, modeKey(mode, field), delta);
    };
    bool won = o.goalsFor > o.goalsAgainst, lost = o.goalsFor < o.goalsAgainst;
    count("played", 1);
    count(won ? "won" : lost ? "lost" : "drawn", 1);
    count("goalsFor", o.goalsFor);
    count("goalsAgainst", o.goalsAgainst);
    if (won) {
        // The widest margin stands; of equal margins, the one with more goals.
        int64_t margin = int64_t{o.goalsFor} - o.goalsAgainst;
        // The difference of two int32_t values need not fit in 32 bits, hence the wider type.
        int64_t best = int64_t{r.bestWinFor} - r.bestWinAgainst;
        // A win has more goals for than against, so a saved 0-0 can stand for no win yet.
        bool none = r.bestWinFor == 0 && r.bestWinAgainst == 0;
        // With a best of 3-1, a 4-2 win replaces it (margin 2 both times, but 4 goals beat 3) and
        // a 2-0 win does not. Both halves are set together, so the saved score is always that of
        // one match.
        if (none || margin > best || (margin == best && o.goalsFor > r.bestWinFor)) {
            t.setInt(modeKey(mode, "bestWinFor"), o.goalsFor);
            t.setInt(modeKey(mode, "bestWinAgainst"), o.goalsAgainst);
        }
        int32_t streak = countAfter(r.streak, 1);
        t.setInt(modeKey(mode, "streak"), streak);
        // Compared after this win is counted, so a running streak that passes the longest moves
        // both numbers at once.
        if (streak > r.longestStreak) t.setInt(modeKey(mode, "longestStreak"), streak);
    } else if (r.streak != 0) {
        // A draw ends the streak just as a loss does; the longest one stays.
        t.setInt(modeKey(mode, "streak"), 0);
    }
}

// Writes the form parseRecent reads: a 3-1 league win is "W 3-1 league". A mode's key name must
// hold neither a space nor a ';', which part the words and the entries.
std::string recentLine(const RecentResult& r) {
    return std::string(1, r.mark) + " " + std::to_string(r.goalsFor) + "-" +
           std::to_string(r.goalsAgainst) + " " + keyNameOf(r.mode);
}

std::optional<RecentResult> parseRecent(const std::string& entry) {
    RecentResult r;
    char dash = 0;
    std::string mode;
    std::istringstream in(entry);
    if (!(in >> r.mark >> r.goalsFor >> dash >> r.goalsAgainst >> mode) || dash != '-')
        return std::nullopt;
    if (r.mark != 'W' && r.mark != 'D' && r.mark != 'L') return std::nullopt;
    // "W 3--1 league" gets this far, since the second minus is read as the sign of goalsAgainst.
    if (r.goalsFor < 0 || r.goalsAgainst < 0) return std::nullopt;
    // Relies on the RecordMode values running from 0 to recordModes - 1; a mode left outside that
    // range could be written but not read back.
    for (int m = 0; m < recordModes; ++m)
        if (mode == keyNameOf(static_cast<RecordMode>(m))) {
            r.mode = static_cast<RecordMode>(m);
            return r;
        }
    return std::nullopt;
}

std::vector<std::string> splitEntries(const std::string& text) {
    std::vector<std::string> out;
    std::string entry;
    std::istringstream in(text);
    // Empty pieces, as from a doubled ';', are dropped here and so never count as unreadable.
    while (std::getline(in, entry, ';'))
        if (!entry.empty()) out.push_back(entry);
    return out;
}

}  // namespace

// These words are part of the saved keys and of the recent results. Changing one would cut the
// game off from counts already saved under it.
const char* keyNameOf(RecordMode mode) {
    switch (mode) {
        case RecordMode::Crazy:
            return "crazy";
        case RecordMode::ShootOut:
            return "shootOut";
        case RecordMode::Tournament:
            return "tournament";
        case RecordMode::TwoPlayers:
            return "twoPlayers";
        case RecordMode::League:
            break;
    }
    // League's `break` leads here, as would a value outside the enum.
    return "league";
}

// For display: no key is built from these, unlike keyNameOf's words.
const char* titleOf(RecordMode mode) {
    switch (mode) {
        case RecordMode::Crazy:
            return "Crazy";
        case RecordMode::ShootOut:
            return "Shoot-out";
        case RecordMode::Tournament:
            return "Tournament";
        case RecordMode::TwoPlayers:
            return "Two players";
        case RecordMode::League:
            break;
    }
    return "League";
}

RecordMode recordModeOf(const MatchMode& mode) {
    const ModeRow* row = rowOf(mode);
    return row ? row->record : RecordMode::League;
}

void recordMatch(Prefs::Transaction& saved, const MatchOutcome& o) {
    add(saved, keyNameOf(o.mode), o);
    add(saved, "total", o);
    auto count = [&](const std::string& key, int64_t delta) {
        if (delta != 0) addToSavedCount(saved, key, delta);
    };
    count(overallKey("flicks"), o.flicks);
    count(overallKey("shotsOnTarget"), o.shotsOnTarget);
    count(overallKey("goalsFromOwnHalf"), o.goalsFromOwnHalf);
    // Looks at goalsAgainst alone, so a goalless draw is a clean sheet too.
    count(overallKey("cleanSheets"), o.goalsAgainst == 0 ? 1 : 0);
    count(overallKey("tournamentsWon"), o.tournamentWon ? 1 : 0);
    // Id 0 is a real league; only negative ids mean none. Draws and losses add nothing.
    if (o.leagueId >= 0 && o.goalsFor > o.goalsAgainst) count(leagueWonKey(o.leagueId), 1);
    if (o.formation >= 0 && o.goalsFor > o.goalsAgainst)
        count(keys::numbered(formationWinsPrefix, o.formation), 1);

    RecentResult latest{o.goalsFor > o.goalsAgainst   ? 'W'
                        : o.goalsFor < o.goalsAgainst ? 'L'
                                                      : 'D',
                        o.goalsFor, o.goalsAgainst, o.mode};
    std::string text = recentLine(latest);
    size_t kept = 1;
    // Entries that could not be parsed are already missing from this list, so the rewrite drops
    // them from the store for good.
    for (const RecentResult& r : savedRecentResults()) {
        // `kept` starts at 1 for the newest result. With ten saved, it equals 10 when the tenth
        // comes up, so nine are appended and ten stand in all.
        if (kept++ == recentResultsKept) break;
        text += ";" + recentLine(r);
    }
    saved.setString(kRecent, text);
}

ModeRecord savedRecord(RecordMode mode) {
    return read(nullptr, keyNameOf(mode));
}

ModeRecord savedTotal() {
    return read(nullptr, "total");
}

OverallRecord savedOverall(int leagues) {
    OverallRecord r;
    r.flicks = savedCount(overallKey("flicks"));
    r.shotsOnTarget = savedCount(overallKey("shotsOnTarget"));
    r.cleanSheets = savedCount(overallKey("cleanSheets"));
    r.goalsFromOwnHalf = savedCount(overallKey("goalsFromOwnHalf"));
    r.tournamentsWon = savedCount(overallKey("tournamentsWon"));
    // The index is the league's id, so ids must run from 0 to leagues - 1.
    for (int l = 0; l < leagues; ++l) r.leaguesWon.push_back(savedCount(leagueWonKey(l)));
    return r;
}

std::vector<RecentResult> savedRecentResults() {
    std::vector<RecentResult> out;
    if (!Prefs::hasKey(kRecent)) return out;
    bool bad = false;
    for (const std::string& entry : splitEntries(Prefs::getString(kRecent, ""))) {
        // Counts readable entries only: a bad one does not use up a place, and whatever follows
        // the tenth good one is not parsed.
        if (out.size() == recentResultsKept) break;
        if (auto r = parseRecent(entry))
            out.push_back(*r);
        else
            bad = true;
    }
    // One line, however many entries were bad.
    if (bad) Debug::logError("Some of the saved \"Record.recent\" is unreadable; it is left out");
    return out;
}

std::vector<std::pair<std::string, keys::Holds>> recordKeys(int leagues, int formations) {
    std::vector<std::pair<std::string, keys::Holds>> out;
    // Here -1 stands for "total", so six groups of ten fields give 60 keys.
    for (int m = -1; m < recordModes; ++m)
        for (const char* field : kModeFields)
            out.emplace_back(
                modeKey(m < 0 ? "total" : keyNameOf(static_cast<RecordMode>(m)), field),
                keys::Holds::Coins);
    for (const char* field : kOverallFields)
        out.emplace_back(overallKey(field), keys::Holds::Coins);
    for (int l = 0; l < leagues; ++l) out.emplace_back(leagueWonKey(l), keys::Holds::Coins);
    for (int f = 0; f < formations; ++f)
        out.emplace_back(keys::numbered(formationWinsPrefix, f), keys::Holds::Coins);
    // Listed with the record although recordMatch does not write it.
    out.emplace_back(freeCoinsTakenKey, keys::Holds::Coins);
    out.emplace_back(kRecent, keys::Holds::Name);
    return out;
}

}  // namespace game
