#pragma once

#include "engine/Component.h"
#include "engine/UiElements.h"

namespace game {

// The coin shop: the balance, and a reward video that pays coins.
class MoneyController : public engine::Component {
  public:
    static constexpr int videoReward = 200;

    engine::Text* playerMoney = nullptr;
    int availableMoney = 0;

    void awake() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void GoBack();
    void FreecashVideoReward();
    void RewardVideoCoinpack(int _Coins);

  private:
    engine::Sequence goBackCo();
};

}  // namespace game
