#pragma once

#include <cstdint>
#include <functional>

#include "engine/Prefs.h"

namespace game {

// The mode of play, as the five saved mode keys hold it ("GameMode", "IsLeague",
// "IsCrazyMode", "IsTournament", "IsPenalty"). The main menu's mode buttons write it whole;
// setup, the match and the screens around it read it once a scene (`current`) and ask it,
// never the keys themselves.
class MatchMode {
  public:
    // The main menu's mode buttons.
    enum class Choice { SinglePlayer, TwoPlayers, Tournament, Penalty, Crazy };

    MatchMode() = default;  // every key 0
    static MatchMode of(Choice choice);
    // What a tournament's start writes for its match, whichever button resumed it.
    static MatchMode tournamentMatch() { return of(Choice::Tournament); }
    // The keys as the store holds them now; a missing key reads 0.
    static MatchMode saved();
    // The keys as `read` answers them (a missing key 0): a match log's settings, say.
    static MatchMode readFrom(const std::function<int32_t(const char* key)>& read);
    // The mode of the scene running: read at the scene's first question, then kept until
    // the next scene begins (a scene that writes the keys reads them again).
    static const MatchMode& current();
    // A scene that plays under a mode of its own whatever the keys say (the first lesson):
    // `current` answers `mode` until the next scene begins. Nothing is written.
    static void holdForThisScene(const MatchMode& mode);

    // The five keys, in their order.
    void write(engine::Prefs::Transaction& t) const;

    // "GameMode" as saved: 0 one human side against the CPU, 1 two players on one device; any
    // other value is neither.
    int gameMode() const { return gameMode_; }
    bool againstCpu() const { return gameMode_ == 0; }
    bool twoPlayers() const { return gameMode_ == 1; }
    bool league() const { return league_ == 1; }
    bool crazy() const { return crazy_ == 1; }
    bool tournament() const { return tournament_ == 1; }
    bool penalty() const { return penalty_ == 1; }
    // "IsTournament" as saved: the summary counts any value but 0.
    int32_t tournamentKey() const { return tournament_; }
    // Setup's test for "every mode but two players".
    bool oneHumanSide() const { return tournament() || againstCpu() || penalty(); }

    bool operator==(const MatchMode&) const = default;

  private:
    MatchMode(int32_t gameMode, int32_t league, int32_t crazy, int32_t tournament, int32_t penalty)
        : gameMode_(gameMode),
          league_(league),
          crazy_(crazy),
          tournament_(tournament),
          penalty_(penalty) {}

    int32_t gameMode_ = 0, league_ = 0, crazy_ = 0, tournament_ = 0, penalty_ = 0;
};

}  // namespace game
