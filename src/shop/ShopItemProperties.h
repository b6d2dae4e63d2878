#pragma once

#include "engine/Component.h"
#include "engine/UiElements.h"

namespace game {

// One shop card: the item it sells and its price. Its first child's label shows the price.
class ShopItemProperties : public engine::Component {
  public:
    int itemIndex = 0;  // formation f: f; team t: t + 101
    int itemPrice = 0;
    engine::Text* itemDescription = nullptr;

    void awake() override;
};

}  // namespace game
