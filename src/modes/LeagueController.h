#pragma once

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/UiElements.h"
#include "modes/LeagueProperties.h"

namespace game {

// The league screen: a card per league; one the player can afford takes its fee, records
// its prize and length for the match, and starts it.
class LeagueController : public engine::Component {
  public:
    engine::ClipRef notEnoughMoney;
    engine::Text* playerMoney = nullptr;
    int availableMoney = 0;

    void awake() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void LoadLeague(LeagueProperties* lp);
    engine::Sequence LoadLeagueCo(LeagueProperties* lp);
    void GoBack();
    engine::Sequence DeductEntryFee(float balance, float fee);
    void playSfx(const engine::ClipRef& _clip);

  private:
    engine::Sequence backAfterASecond();
    bool entering_ = false;  // one entry, one fee: later presses wait for the match
    bool leaving_ = false;   // the back button's second of waiting has begun
};

}  // namespace game
