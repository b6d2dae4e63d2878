#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UiElements.h"
#include "online/Protocol.h"
#include "shell/Match.h"

namespace game {

class GlobalGameManager;

// An online match on this phone: the inputs the server relays go into the match's log at
// their ticks, and the match is held (engine Time::setHeld) at the first tick whose input is
// not known yet: at a turn of the other side's until its flick or its end arrives, and at our
// own flick until the server has taken it. After each turn it reports the state's digest,
// at the end the final one. A game behind the server (come back after a drop) runs ahead.
class OnlineMatch : public engine::Component {
  public:
    engine::Text* pauseNote = nullptr;  // the pause panel's: the clock goes on
    // Hidden online: the restarts (a match played once) and the formation buttons (each side
    // plays the formation it chose).
    std::vector<engine::GameObject*> offlineOnly;
    bool bot = false;  // plays our side by itself (the driver's, for tests)

    // The running online match, or null.
    static OnlineMatch* running();
    // Whether this phone may aim the disc of `tag`: only its own side's.
    bool mayAim(const std::string& tag) const;
    // Our flick, released in this frame: sent, and applied when the server relays it.
    void sendFlick(const MatchLog::Event& flick);
    bool holding() const { return holding_; }
    int turn() const { return turnsReported_; }
    int side() const;

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void publishState(engine::PublishedState& state) const override;

    // What the server's result says to this side, as a notice shows it.
    static std::string resultLine(const online::Result& r, int side, const std::string& other);

  private:
    void takeInputs();
    void reportTurns();
    void decideHold();
    void showStatus();
    void playBot();

    MatchLink match;
    GlobalGameManager* director_ = nullptr;
    MatchJournal* journal_ = nullptr;
    size_t inputsTaken_ = 0;
    uint64_t startSerial_ = 0;
    int turnsReported_ = 0;
    int turnActor_ = 0;      // the side the current turn is for
    int sentForTurn_ = 0;    // the turn our flick was sent in
    uint32_t sentTick_ = 0;  // the tick it is to be applied at
    bool ended_ = false, holding_ = false;
    uint32_t botAt_ = 0;  // the tick the bot flicks at
    std::string shownTurn_;
    bool namesShown_ = false, resultTold_ = false;
};

}  // namespace game
