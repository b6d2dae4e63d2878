#pragma once

#include <optional>
#include <string>

#include "shell/MatchLog.h"

namespace game {

// The log of the match being played, written as it goes, or the log being played again with
// what the replay does held against it. The director owns one; the components that flick,
// change a formation or end a turn tell it (the match's logger, match/MatchLogger.h, counts
// the ticks and applies a replay's flicks).
class MatchJournal {
  public:
    // The next match scene plays `log` again instead of a new match (process-wide: asked
    // for by Records, the driver or the command line before the scene loads).
    // How the next match scene plays its log: watched again, checked turn by turn; or online,
    // its inputs arriving as the match goes (appendInput), nothing checked here.
    enum class Mode { Replay, Online };
    static void watchNext(MatchLog log, Mode mode = Mode::Replay);
    struct Watched {
        MatchLog log;
        Mode mode = Mode::Replay;
    };
    static std::optional<Watched> takeWatched();
    // The running match's journal; null outside a match.
    static MatchJournal* running();

    void beginLive(MatchLog start);
    void beginReplay(MatchLog log);
    void beginOnline(MatchLog log);
    // A match played again: its sides' input is set aside.
    bool replaying() const { return replaying_ && !online_; }
    bool online() const { return online_; }
    // An online match's input, due at its tick (after this one).
    void appendInput(MatchLog::Event e);
    uint32_t tick() const { return tick_; }
    void advance() { ++tick_; }

    // An event of this tick; in a replay, held against the log's event in the same place.
    void record(MatchLog::Event e);
    // A replay's human events of this tick, in order, each once.
    std::vector<MatchLog::Event> dueNow();
    // A replay's tick of the next turn's start (or the end) after this one; this one if none.
    uint32_t nextTurnTick() const;

    // What was played (live: the log so far; replay: what the replay did).
    const MatchLog& played() const { return played_; }
    const MatchLog& watched() const { return watched_; }
    bool ended() const { return ended_; }
    // The first turn where the replay parted from its log, with what differed; 0 and empty
    // while they agree.
    int firstDifferingTurn() const { return differingTurn_; }
    const std::string& difference() const { return difference_; }

  private:
    MatchLog played_, watched_;
    bool replaying_ = false, online_ = false, ended_ = false;
    uint32_t tick_ = 0;
    size_t nextDue_ = 0;
    int differingTurn_ = 0;
    std::string difference_;
};

// How an event reads in a message: "flick by side 1, disc 3 at tick 420".
std::string describe(const MatchLog::Event& e);

}  // namespace game
