#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiElements.h"
#include "shop/ShopItemProperties.h"

namespace game {

// What the team shop and the formation shop share: the balance, the cards, the purchase.
// They differ in which table says a card is free, how an owned card is marked, and the sound
// of BuyTeam.
class ShopScreen : public engine::Component {
  public:
    engine::Text* playerMoney = nullptr;
    int availableMoney = 0;
    std::vector<engine::GameObject*> totalItemsForSale;  // position = team or formation id

    void start() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void simplecheck();
    void BuyTeam(ShopItemProperties* stp);
    void BuyFormation(ShopItemProperties* stp);
    void GoBack();

  protected:
    // Whether the table unlocks the item at this position for free.
    virtual bool tableUnlocks(int position) const = 0;
    // Shows on the card that its item is owned.
    virtual void markOwned(engine::GameObject& card) const = 0;
    // The clip BuyTeam plays on success.
    virtual engine::ClipRef buyTeamClip() const;

  private:
    void buy(ShopItemProperties* stp, const engine::ClipRef& success);
    engine::Sequence goBackCo();
};

}  // namespace game
