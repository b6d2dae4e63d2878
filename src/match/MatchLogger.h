#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "shell/Match.h"

namespace game {

// Keeps the match's log (its director's journal, shell/MatchJournal.h): counts the frames of
// match time and, when a log is watched, flicks and changes formations as the log says, in
// the frame it says, with the players' own input set aside.
class MatchLogger : public engine::Component {
  public:
    // The first thing a match scene does, before anything draws a chance: a watched log opens
    // a sandbox of the store holding its settings and seeds the match's chances with its
    // seed; a new match draws a seed and notes the settings it starts from.
    static void beginScene(const std::string& scene);
    // What the log keeps of the match's state now.
    static uint32_t digestNow(const Match& match, uint32_t tick);
    // The index of a disc among its side's, as the log names it; -1 for none.
    static int discIndex(const engine::GameObject& disc);

    engine::GameObject* skipTurn = nullptr;  // the button, shown while a log is watched

    // A watched match runs ahead to its next turn (or its end).
    void SkipTurn();

    void awake() override;
    void earlyUpdate() override;
    void onDestroy() override;

  private:
    void apply(const MatchLog::Event& e);
    MatchJournal* journal_ = nullptr;
    bool sandboxed_ = false;
};

}  // namespace game
