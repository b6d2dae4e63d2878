#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"
#include "shell/Match.h"

namespace game {

// Fills the end-of-match statistics panel from the director's counters.
class GameSummaryManager : public engine::Component {
  public:
    std::vector<engine::TextureRef> availableFlags;
    engine::Image* uiP1Flag = nullptr;
    engine::Image* uiP2Flag = nullptr;
    engine::Text *uiP1Goals = nullptr, *uiP2Goals = nullptr, *uiP1Shoots = nullptr,
                 *uiP2Shoots = nullptr, *uiP1Pass = nullptr, *uiP2Pass = nullptr,
                 *uiP1ShootsToGate = nullptr, *uiP2ShootsToGate = nullptr;
    // Each side's team named under its flag: the names by team id, and the labels.
    std::vector<std::string> teamNames;
    engine::Text *uiP1TeamName = nullptr, *uiP2TeamName = nullptr;

    void start() override { showSummary(); }
    void publishState(engine::PublishedState& state) const override;
    void showSummary();

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

}  // namespace game
