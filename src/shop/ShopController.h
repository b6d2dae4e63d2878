#pragma once

#include "shop/ShopScreen.h"

namespace game {

// The team shop: a card per team; an owned team's card loses its lock marker (child 2).
class ShopController : public ShopScreen {
  protected:
    bool tableUnlocks(int position) const override;
    void markOwned(engine::GameObject& card) const override;
};

}  // namespace game
