#pragma once

#include "engine/Component.h"
#include "engine/UiElements.h"

namespace game {

// One league card: what entering costs, what a win pays and how long the match lasts.
class LeagueProperties : public engine::Component {
  public:
    int leagueID = 1;
    int leagueEntryfee = 50;
    int leaguePrize = 100;
    int leagueDuration = 120;
    engine::Text* leagueEntreFeeUI = nullptr;
    engine::Text* leaguePrizeUI = nullptr;
    engine::Text* leagueDurationUI = nullptr;

    void start() override;
};

}  // namespace game
