/*
 * Supplies the team shop's unlock test, read from the team's settings, and the way an owned card
 * is shown.
 */
#include "shop/ShopController.h"

#include "engine/GameObject.h"
#include "teams/TeamsManager.h"

namespace game {

bool ShopController::tableUnlocks(int position) const {
    return TeamsManager::getTeamSettings(position).w == 1.0f;
}

void ShopController::markOwned(engine::GameObject& card) const {
    if (card.transform().childCount() > 2) card.transform().child(2)->gameObject().setActive(false);
}

}  // namespace game
