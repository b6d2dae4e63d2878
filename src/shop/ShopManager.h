#pragma once

#include "engine/Component.h"
#include "engine/UiElements.h"

namespace game {

// The shop hub: the balance and the ways to the team shop, the formation shop and the menu.
class ShopManager : public engine::Component {
  public:
    engine::Text* playerMoney = nullptr;
    int availableMoney = 0;

    void awake() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void BuyTeams();
    void BuyFormations();
    void GoBack();

  private:
    void leaveFor(const char* scene);
    engine::Sequence loadAfterASecond(const char* scene);
    bool leaving_ = false;
};

}  // namespace game
