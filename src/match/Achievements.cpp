/*
 * Decides which achievements a match or the saved record has earned, saves them, and hands them
 * out one by one to be announced. Earning goes through earn(), which writes the achievement's own
 * key and its bit in the owed set into one transaction, so both are saved or neither is. The queue
 * in memory is filled from that owed set at its first use in a run, grows by announce(), and
 * shrinks by nextAnnouncement(), which also clears the bit in the store.
 */
#include "match/Achievements.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "engine/Log.h"
#include "engine/Services.h"
#include "modes/LeagueManager.h"
#include "shell/MatchRecord.h"
#include "shell/SavedKeys.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

namespace game {

using namespace engine;

namespace {

constexpr int kLeagueCount = LeagueManager::totalLeagues,
              kFormationCount = FormationManager::formations;
constexpr int kTeamsToCollect = 10;

// Rows stand in the order of the enum, since infoOf() indexes by its value. The first column is
// part of the saved key, so renaming one makes an earned achievement read as unearned.
constexpr std::array<AchievementInfo, achievementCount> kInfo{{
    {"firstWin", "First win", "Win a match", 1},
    {"hatTrick", "Hat-trick", "Score three goals in one match", 1},
    {"cleanSheet", "Clean sheet", "Finish a match without conceding", 1},
    {"comeback", "Comeback", "Win a match after being two goals down", 1},
    {"crazyWin", "Crazy win", "Win a match in crazy mode", 1},
    {"longRange", "Long range", "Score a goal struck from your own half", 1},
    {"safeHands", "Safe hands", "Keep out three kicks in one shoot-out", 1},
    {"champion", "Champion", "Win the tournament", 1},
    {"allLeagues", "Legend", "Win a match in every league", kLeagueCount},
    {"tactician", "Tactician", "Win with every formation", kFormationCount},
    {"collector", "Collector", "Own ten teams from the shop", kTeamsToCollect},
    {"freeCoins", "Regular", "Take the free coins five times", 5},
}};

std::string earnedKey(Achievement a) {
    return std::string("Achievement.") + infoOf(a).key;
}

// Reads through the open transaction when there is one, so counts it has written but not yet
// committed are seen; otherwise from the store.
int32_t count(const Prefs::Transaction* t, const std::string& key) {
    return t ? savedCount(*t, key) : savedCount(key);
}

// How many of `n` numbered keys hold a count above 0.
int reached(const Prefs::Transaction* t, const char* prefix, int n) {
    int k = 0;
    for (int i = 0; i < n; ++i) k += count(t, keys::numbered(prefix, i)) > 0;
    return k;
}

// Teams bought in the shop (only the teams for sale have an item there).
int boughtTeams(const Prefs::Transaction* t) {
    int k = 0;
    for (int team = 0; team < TeamsManager::teamCount; ++team) {
        std::string key = keys::shopItem(keys::teamItemId(team));
        k += (t ? t->getInt(key, 0) : Prefs::getInt(key, 0)) == 1;
    }
    return k;
}

// The bit is the achievement's place in the enum: HatTrick (1) and Comeback (3) owed together are
// saved as 2 + 8 = 10. Reordering the enum would change what a saved set means.
int32_t bitOf(Achievement a) {
    return int32_t{1} << static_cast<int>(a);
}

// Twelve achievements give 4095; a saved 4096, or a negative number, has bits outside it and is
// refused whole by owedOf().
constexpr int32_t kEveryBit = (int32_t{1} << achievementCount) - 1;

// The saved announcements still owed: a bit an achievement, as the store holds them; a value
// with other bits set is not ours, and owes nothing.
int32_t owedOf(int32_t saved) {
    if ((saved & ~kEveryBit) == 0) return saved;
    Debug::logErrorOncePerScene("The saved \"" + std::string(achievementsToAnnounceKey) + "\" " +
                                std::to_string(saved) +
                                " is not a set of achievements; none is announced");
    return 0;
}

bool earn(Prefs::Transaction& t, Achievement a, std::vector<Achievement>& earned) {
    // Both the store and the transaction are asked, so an achievement already written earlier in
    // the same transaction is not listed twice.
    if (isEarned(a) || t.getInt(earnedKey(a), 0) == 1) return false;
    t.setInt(earnedKey(a), 1);
    // Owed with the earning, so a run that ends before the toast still announces it next time.
    t.setInt(achievementsToAnnounceKey, owedOf(t.getInt(achievementsToAnnounceKey, 0)) | bitOf(a));
    earned.push_back(a);
    return true;
}

// The announcements of this run; a new engine's run starts with those the last run owed.
std::deque<Achievement>& queue() {
    static uint64_t run = 0;
    static std::deque<Achievement> waiting;
    if (run != services().run) {
        run = services().run;
        waiting.clear();
        int32_t owed = owedOf(Prefs::getInt(achievementsToAnnounceKey, 0));
        for (int i = 0; i < achievementCount; ++i) {
            auto a = static_cast<Achievement>(i);
            // A bit counts when the achievement itself is saved as earned too. Those left from the
            // last run wait in enum order, as the set keeps no order of earning.
            if ((owed & bitOf(a)) != 0 && isEarned(a)) waiting.push_back(a);
        }
    }
    return waiting;
}

// Shown: no longer owed. A store that refuses it shows the toast once more, next run.
void paid(Achievement a) {
    // With 10 saved and HatTrick shown, 8 stays, so Comeback is still owed; when nothing is left
    // the key goes away.
    int32_t owed = owedOf(Prefs::getInt(achievementsToAnnounceKey, 0)) & ~bitOf(a);
    if (owed == 0)
        Prefs::deleteKey(achievementsToAnnounceKey);
    else
        Prefs::setInt(achievementsToAnnounceKey, owed);
}

}  // namespace

const AchievementInfo& infoOf(Achievement a) {
    auto i = static_cast<size_t>(a);
    // A value outside the table falls back to the first row, so the returned reference is valid
    // for whatever is cast to the enum.
    return kInfo[i < kInfo.size() ? i : 0];
}

bool isEarned(Achievement a) {
    return Prefs::getInt(earnedKey(a), 0) == 1;
}

// Achievements without a case here have no running count: they stand at 0 until earned, then at
// their target. Counts are capped, so seven takings of the free coins still read 5 of 5.
int progressOf(Achievement a, const Prefs::Transaction* t) {
    const AchievementInfo& info = infoOf(a);
    bool earned = t ? t->getInt(earnedKey(a), 0) == 1 : isEarned(a);
    if (earned) return info.target;
    int now = 0;
    switch (a) {
        case Achievement::AllLeagues:
            now = reached(t, leagueWonPrefix, kLeagueCount);
            break;
        case Achievement::Tactician:
            now = reached(t, formationWinsPrefix, kFormationCount);
            break;
        case Achievement::Collector:
            now = boughtTeams(t);
            break;
        case Achievement::FreeCoins:
            now = count(t, freeCoinsTakenKey);
            break;
        case Achievement::Champion:
            now = count(t, "Record.tournamentsWon");
            break;
        default:
            break;
    }
    return std::min(now, info.target);
}

// Counts the settlement has to include, such as a league just won, must be in `t` before this
// call, because progressOf() reads them from there. A 3-0 win can earn FirstWin, HatTrick and
// CleanSheet together; a 0-0 draw can earn CleanSheet alone of those.
std::vector<Achievement> earnedByMatch(Prefs::Transaction& t, const MatchOutcome& o) {
    std::vector<Achievement> earned;
    bool won = o.goalsFor > o.goalsAgainst;
    if (won) earn(t, Achievement::FirstWin, earned);
    if (o.goalsFor >= 3) earn(t, Achievement::HatTrick, earned);
    if (o.goalsAgainst == 0) earn(t, Achievement::CleanSheet, earned);
    if (won && o.largestDeficit >= 2) earn(t, Achievement::Comeback, earned);
    if (won && o.mode == RecordMode::Crazy) earn(t, Achievement::CrazyWin, earned);
    if (o.goalsFromOwnHalf > 0) earn(t, Achievement::LongRange, earned);
    if (o.saves >= 3) earn(t, Achievement::SafeHands, earned);
    // One already earned reports its full target and passes this test, but earn() then turns it
    // down.
    for (Achievement a : {Achievement::Champion, Achievement::AllLeagues, Achievement::Tactician})
        if (progressOf(a, &t) >= infoOf(a).target) earn(t, a, earned);
    return earned;
}

std::vector<Achievement> earnedByRecord() {
    std::vector<Achievement> earned;
    Prefs::Transaction t;
    for (int i = 0; i < achievementCount; ++i) {
        auto a = static_cast<Achievement>(i);
        const AchievementInfo& info = infoOf(a);
        // These are the ones progressOf() can work out from saved counts; Champion is named
        // because its target of 1 would otherwise leave it out with the one-offs.
        if (info.target > 1 || a == Achievement::Champion)
            if (!isEarned(a) && progressOf(a) >= info.target) earn(t, a, earned);
    }
    // No commit is tried when nothing was earned. A refused one returns an empty list, so nothing
    // is announced that the store does not hold.
    if (earned.empty() || t.commit() == SaveResult::Refused) return {};
    return earned;
}

std::vector<std::string> achievementKeys() {
    std::vector<std::string> out;
    for (int i = 0; i < achievementCount; ++i)
        out.push_back(earnedKey(static_cast<Achievement>(i)));
    return out;
}

void announce(Achievement a) {
    Debug::log(std::string("Achievement earned: ") + infoOf(a).name);
    auto& waiting = queue();
    // A new run may have taken it from the store already.
    if (std::find(waiting.begin(), waiting.end(), a) == waiting.end()) waiting.push_back(a);
}

bool announcementWaiting() {
    return !queue().empty();
}

std::optional<Achievement> nextAnnouncement() {
    auto& waiting = queue();
    if (waiting.empty()) return std::nullopt;
    Achievement a = waiting.front();
    waiting.pop_front();
    // The debt is cleared as the announcement is handed over, not after it has been on screen, so
    // a caller that takes one has to show it.
    paid(a);
    return a;
}

}  // namespace game
