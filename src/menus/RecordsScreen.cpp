/*
 * Fills the Records screen as it opens and afterwards opens and closes its two panels, starts a
 * kept match or leaves. Saved numbers go into widgets found by a string key or by position, and a
 * widget that is absent is skipped. The kept matches are read once into logs_, and both the rows
 * and WatchAgain() index into that list, so its order must not change in between. leaving_ is
 * shared by the Back button and the watched match, so that one cannot start after the other.
 */
#include "menus/RecordsScreen.h"

#include "online/OnlineSession.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "match/Achievements.h"
#include "shell/Coins.h"
#include "shell/MatchJournal.h"
#include "shell/MatchRecord.h"
#include "shell/Notice.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "shell/ScreenFade.h"

namespace game {

using namespace engine;

namespace {
const Color kWin = Color::rgb8(76, 175, 80), kDraw = Color::rgb8(120, 128, 140),
            kLoss = Color::rgb8(229, 115, 115);

// A column name that matches none of the tests falls through to the longest streak, so a new
// column needs its own test above the last line.
std::string cell(const ModeRecord& r, const std::string& column) {
    if (column == "played") return std::to_string(r.played);
    if (column == "won") return std::to_string(r.won);
    if (column == "drawn") return std::to_string(r.drawn);
    if (column == "lost") return std::to_string(r.lost);
    if (column == "goalsFor") return std::to_string(r.goalsFor);
    if (column == "goalsAgainst") return std::to_string(r.goalsAgainst);
    // A best win of 0-0 stands for none so far and shows as a dash; 3 and 1 show as "3-1".
    if (column == "bestWin")
        return r.bestWinFor == 0 && r.bestWinAgainst == 0
                   ? "-"
                   : std::to_string(r.bestWinFor) + "-" + std::to_string(r.bestWinAgainst);
    if (column == "streak") return std::to_string(r.streak);
    return std::to_string(r.longestStreak);
}
}  // namespace

void RecordsScreen::awake() {
    if (playerMoney) playerMoney->text = std::to_string(savedCoins());
    showTable();
    showOverall();
    showRecent();
    logs_ = savedMatchLogs();
    showMatchLogs();
    showAchievements();
}

void RecordsScreen::showAchievements() {
    earned_ = 0;
    for (int i = 0; i < achievementCount; ++i) {
        auto a = static_cast<Achievement>(i);
        const AchievementInfo& info = infoOf(a);
        bool earned = isEarned(a);
        // Adds 1 or 0, and does so before the card is looked up, so an achievement without a card
        // still counts in the caption.
        earned_ += earned;
        auto it = cards.find(info.key);
        if (it == cards.end()) continue;
        const Card& card = it->second;
        if (card.icon && iconFor) card.icon->sprite = iconFor(i, earned);
        // Earned cards stand out a little; the rest keep their words readable.
        if (card.face) card.face->color = earned ? Color(1, 1, 1, 0.16f) : Color(0, 0, 0, 0.22f);
        // There are three cases: earned, a target above one with its count, such as "4 / 10", and
        // a target of one, where a count would add nothing to "Not yet".
        if (card.progress)
            card.progress->text = earned            ? "Earned"
                                  : info.target > 1 ? std::to_string(progressOf(a)) + " / " +
                                                          std::to_string(info.target)
                                                    : "Not yet";
    }
    if (achievementsCount)
        achievementsCount->text =
            "Achievements " + std::to_string(earned_) + "/" + std::to_string(achievementCount);
}

void RecordsScreen::OpenAchievements() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    // The cards were filled in awake() already; filling them again shows the progress as it stands
    // when the panel opens.
    showAchievements();
    if (achievementsPanel) achievementsPanel->setActive(true);
}

void RecordsScreen::CloseAchievements() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    if (achievementsPanel) achievementsPanel->setActive(false);
}

void RecordsScreen::showTable() {
    // Cells are looked up with find() because operator[] would add a null entry to the map for
    // each column that a row does not have.
    auto fill = [this](const std::string& mode, const ModeRecord& r) {
        for (const char* column : columns)
            if (auto it = cells.find(mode + "-" + column); it != cells.end() && it->second)
                it->second->text = cell(r, column);
    };
    // Relies on the RecordMode values running from 0 up to recordModes without a gap.
    for (int m = 0; m < recordModes; ++m) {
        auto mode = static_cast<RecordMode>(m);
        fill(keyNameOf(mode), savedRecord(mode));
    }
    ModeRecord total = savedTotal();
    fill("total", total);
    // This is the figure published as "recordsPlayed"; the online matches summed below are not
    // added to it.
    played_ = total.played;
    // Online counts apart: its results only, nothing of goals or streaks.
    OnlineRecord online = savedOnlineRecord();
    // Widening the first term makes the whole sum 64-bit, so large counts cannot overflow a 32-bit
    // one.
    int64_t played = int64_t{online.won} + online.drawn + online.lost;
    const std::pair<const char*, std::string> onlineCells[] = {
        {"played", std::to_string(played)},
        {"won", std::to_string(online.won)},
        {"drawn", std::to_string(online.drawn)},
        {"lost", std::to_string(online.lost)}};
    // The dash goes into all the online cells first and the four known values are then written
    // over it, so these two loops must keep their order.
    for (const char* column : columns)
        if (auto it = cells.find(std::string("online-") + column); it != cells.end() && it->second)
            it->second->text = "-";
    for (const auto& [column, text] : onlineCells)
        if (auto it = cells.find(std::string("online-") + column); it != cells.end() && it->second)
            it->second->text = text;
}

void RecordsScreen::showOverall() {
    OverallRecord r = savedOverall(static_cast<int>(leagueNames.size()));
    const std::pair<const char*, int32_t> values[] = {{"flicks", r.flicks},
                                                      {"shotsOnTarget", r.shotsOnTarget},
                                                      {"cleanSheets", r.cleanSheets},
                                                      {"goalsFromOwnHalf", r.goalsFromOwnHalf},
                                                      {"tournamentsWon", r.tournamentsWon}};
    for (const auto& [field, value] : values)
        if (auto it = overall.find(field); it != overall.end() && it->second)
            it->second->text = std::to_string(value);
    std::string won;
    // The index is held within both lists, since it reads from each. Leagues without a win are
    // left out: wins of 2, 0 and 1 name the first league with 2 and the third with 1.
    for (size_t l = 0; l < r.leaguesWon.size() && l < leagueNames.size(); ++l)
        if (r.leaguesWon[l] > 0)
            won += (won.empty() ? "" : "  \xC2\xB7  ") + leagueNames[l] + " \xC3\x97" +
                   std::to_string(r.leaguesWon[l]);
    if (leaguesWon) leaguesWon->text = "Leagues won: " + (won.empty() ? "none yet" : won);
}

void RecordsScreen::showRecent() {
    std::vector<RecentResult> results = savedRecentResults();
    // The strip is limited by both the results and the boxes: 3 results in 5 boxes fill three and
    // hide two, while 8 results in 5 boxes show the first five.
    recentShown_ = std::min(results.size(), recent.size());
    for (size_t i = 0; i < recent.size(); ++i) {
        const Mark& m = recent[i];
        bool shown = i < results.size();
        if (m.box) m.box->gameObject().setActive(shown);
        if (!shown) continue;
        const RecentResult& r = results[i];
        // A mark other than W or L takes the draw colour.
        if (m.box) m.box->color = r.mark == 'W' ? kWin : r.mark == 'L' ? kLoss : kDraw;
        if (m.mark) m.mark->text = std::string(1, r.mark);
        if (m.score)
            m.score->text = std::to_string(r.goalsFor) + "-" + std::to_string(r.goalsAgainst);
    }
    if (noMatchesYet) noMatchesYet->setActive(results.empty());
}

void RecordsScreen::update() {
    if (!Input::getKeyDown(Key::Escape)) return;
    // The back key closes the panel on top, else leaves at once.
    if (achievementsPanel && achievementsPanel->activeSelf())
        CloseAchievements();
    else if (matchLogsPanel && matchLogsPanel->activeSelf())
        CloseMatchLogs();
    else
        Scenes::load(scenes::Menu);
}

void RecordsScreen::GoBack() {
    // A second press during the one-second fade is ignored. The flag is not set back, as the
    // screen ends with the scene change.
    if (leaving_) return;
    leaving_ = true;
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    startSequence(leave());
}

namespace {
// A kept match in a line: its mode as the record's table names it, its score and its turns.
std::string describeMatch(const SavedMatchLog& kept) {
    // An entry without a log still gets its row, which keeps row numbers equal to positions in
    // logs_; choosing it makes WatchAgain() give the reason.
    if (!kept.log) return "Cannot be watched";
    const MatchLog& log = *kept.log;
    // The mode comes from the settings kept in the log itself, not from those of the match now set
    // up.
    MatchMode mode = MatchMode::readFrom([&](const char* key) { return log.setting(key); });
    std::string line = titleOf(recordModeOf(mode));
    // The score is read only from a closing End event; a log that stops without one is described
    // by its mode and turns alone.
    if (!log.events.empty() && log.events.back().kind == MatchLog::Kind::End)
        line += " \xC2\xB7 " + std::to_string(log.events.back().goals1) + "-" +
                std::to_string(log.events.back().goals2);
    return line + " \xC2\xB7 " + std::to_string(log.turns()) + " turns";
}
}  // namespace

void RecordsScreen::showMatchLogs() {
    if (openMatchLogs) openMatchLogs->setActive(!logs_.empty());
    for (size_t i = 0; i < logRows.size(); ++i) {
        bool kept = i < logs_.size();
        if (logRows[i].row) logRows[i].row->setActive(kept);
        if (kept && logRows[i].line) logRows[i].line->text = describeMatch(logs_[i]);
    }
    if (showMatchLogPages) showMatchLogPages(logs_.size());
}

void RecordsScreen::OpenMatchLogs() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    if (matchLogsPanel) matchLogsPanel->setActive(true);
}

void RecordsScreen::CloseMatchLogs() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    if (matchLogsPanel) matchLogsPanel->setActive(false);
}

void RecordsScreen::WatchAgain(size_t row) {
    if (leaving_ || row >= logs_.size()) return;
    const SavedMatchLog& chosen = logs_[row];
    // Answered before leaving_ is set, so the screen stays usable after the notice.
    if (!chosen.log) {
        Notice::say("This match cannot be watched: " + chosen.error);
        return;
    }
    leaving_ = true;
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    // The log is handed over before the scene is loaded, so it is already in place when that scene
    // starts. The scene is the one named in the log.
    MatchJournal::watchNext(*chosen.log);
    Scenes::load(chosen.log->scene);
}

Sequence RecordsScreen::leave() {
    // The fade and the wait are given the same second, so the scene changes as the fade ends;
    // change one with the other.
    ScreenFade::leaving(1);
    co_await Wait::seconds(1);
    Scenes::load(scenes::Menu);
}

void RecordsScreen::publishState(PublishedState& state) const {
    state.set("recordsPlayed", played_);
    state.set("recentResults", static_cast<int>(recentShown_));
    state.set("matchLogs", static_cast<int>(logs_.size()));
    state.set("matchLogsOpen", matchLogsPanel && matchLogsPanel->activeInHierarchy());
    state.set("achievementsEarned", earned_);
    state.set("achievementsOpen", achievementsPanel && achievementsPanel->activeInHierarchy());
}

}  // namespace game
