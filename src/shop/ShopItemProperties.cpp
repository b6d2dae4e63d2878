/*
 * Writes a card's price into its first child's label on awake, so itemPrice must be set before
 * then.
 */
#include "shop/ShopItemProperties.h"

#include <string>

#include "engine/GameObject.h"

namespace game {

void ShopItemProperties::awake() {
    if (transform().childCount() == 0) return;
    itemDescription = transform().child(0)->gameObject().getComponent<engine::Text>();
    if (itemDescription) itemDescription->text = std::to_string(itemPrice) + " Coins";
}

}  // namespace game
