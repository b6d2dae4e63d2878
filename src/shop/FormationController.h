#pragma once

#include "shop/ShopScreen.h"

namespace game {

// The formation shop: a card per formation; an owned formation's card shows its owned marker
// (child 1). BuyTeam here sounds the button click on success.
class FormationController : public ShopScreen {
  protected:
    bool tableUnlocks(int position) const override;
    void markOwned(engine::GameObject& card) const override;
    engine::ClipRef buyTeamClip() const override;
};

}  // namespace game
