#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"
#include "shell/SavedMatchLogs.h"

namespace game {

// The "Records" screen: the player's numbers per mode and in total, what counts across all
// play, the leagues won and the last results, read from the store as the screen opens.
class RecordsScreen : public engine::Component {
  public:
    static constexpr const char* columns[] = {"played",  "won",      "drawn",
                                              "lost",    "goalsFor", "goalsAgainst",
                                              "bestWin", "streak",   "longestStreak"};
    engine::Text* playerMoney = nullptr;
    // The table's cells, by "<mode>-<column>" ("league-played", "total-bestWin").
    std::map<std::string, engine::Text*> cells;
    // Across all play, by field ("flicks", "shotsOnTarget", ...).
    std::map<std::string, engine::Text*> overall;
    engine::Text* leaguesWon = nullptr;
    // The last results, newest first: a box with its mark ("W", "D", "L") and its score.
    struct Mark {
        engine::Image* box = nullptr;
        engine::Text* mark = nullptr;
        engine::Text* score = nullptr;
    };
    std::vector<Mark> recent;
    engine::GameObject* noMatchesYet = nullptr;
    // The achievements panel: a card for each, by its key, dimmed with its progress until it
    // is earned; its way in says how many are.
    struct Card {
        engine::Image* face = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* progress = nullptr;
    };
    std::map<std::string, Card> cards;
    engine::GameObject* achievementsPanel = nullptr;
    engine::Text* achievementsCount = nullptr;  // the way in's caption, "Achievements 3/12"
    std::function<engine::TextureRef(int index, bool earned)> iconFor;
    std::vector<std::string> leagueNames;  // by league id
    // The last matches kept as logs, newest first, each watched again from its row of the
    // panel that the last results' strip opens.
    struct LogRow {
        engine::GameObject* row = nullptr;
        engine::Text* line = nullptr;  // "League · 2-1 · 15 turns"
    };
    std::vector<LogRow> logRows;
    engine::GameObject* openMatchLogs = nullptr;  // over the strip, with its hint
    engine::GameObject* matchLogsPanel = nullptr;
    std::function<void(size_t kept)> showMatchLogPages;  // the pages and dots the kept fill

    void awake() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void GoBack();
    void OpenAchievements();
    void CloseAchievements();
    void OpenMatchLogs();
    void CloseMatchLogs();
    void WatchAgain(size_t row);

  private:
    void showTable();
    void showOverall();
    void showRecent();
    void showAchievements();
    void showMatchLogs();
    std::vector<SavedMatchLog> logs_;  // newest first
    int earned_ = 0;
    engine::Sequence leave();
    bool leaving_ = false;
    int played_ = 0;
    size_t recentShown_ = 0;
};

}  // namespace game
