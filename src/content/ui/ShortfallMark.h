#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UiElements.h"

namespace engine {
class GameObject;
}

namespace content {

// A card for sale that the balance cannot pay: dimmed, with "N more coins" beside its price,
// which moves over to make room. An owned card (no longer interactable) shows nothing.
class ShortfallMark : public engine::Component {
  public:
    int price = 0;
    engine::Button* card = nullptr;
    engine::Text* label = nullptr;       // "N more coins"
    engine::GameObject* pill = nullptr;  // what the label sits on, shown and hidden with it
    engine::Text* priceLine = nullptr;   // the card's own price line
    struct Place {
        engine::Vec2 at, size;
    };
    Place priceAlone{}, priceBeside{};  // where the price line stands without it, with it
    // Light enough that the card's dark text still reads on it.
    engine::Color dimmed{0.84f, 0.84f, 0.87f, 1};

    void lateUpdate() override;
    // The label on a deep red pill of its own, at a place of `card`: it reads on the card
    // whether dimmed or not.
    void makeLabel(engine::GameObject& card, const std::string& name, engine::Vec2 anchor,
                   engine::Vec2 at, engine::Vec2 size);

  private:
    int shown_ = -1;  // the shortfall drawn; 0: none
};

}  // namespace content
