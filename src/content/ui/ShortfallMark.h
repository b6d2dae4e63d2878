#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UiElements.h"

namespace content {

// A card for sale that the balance cannot pay: dimmed, with "N more coins" beside its price,
// which moves over to make room. An owned card (no longer interactable) shows nothing.
class ShortfallMark : public engine::Component {
  public:
    int price = 0;
    engine::Button* card = nullptr;
    engine::Text* label = nullptr;      // "N more coins"
    engine::Text* priceLine = nullptr;  // the card's own price line
    struct Place {
        engine::Vec2 at, size;
    };
    Place priceAlone{}, priceBeside{};  // where the price line stands without it, with it
    engine::Color dimmed{0.62f, 0.62f, 0.66f, 1};

    void lateUpdate() override;

  private:
    int shown_ = -1;  // the shortfall drawn; 0: none
};

}  // namespace content
