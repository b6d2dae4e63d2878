/*
 * Supplies what is particular to the formation shop: which table entries count as unlocked, how an
 * owned card is marked and which clip a purchase uses.
 */
#include "shop/FormationController.h"

#include "engine/GameObject.h"
#include "shell/ProMusicmanager.h"
#include "teams/FormationManager.h"

namespace game {

bool FormationController::tableUnlocks(int position) const {
    return FormationManager::getFormationInfo(position).y == 1.0f;
}

void FormationController::markOwned(engine::GameObject& card) const {
    if (card.transform().childCount() > 1) card.transform().child(1)->gameObject().setActive(true);
}

// Null when there is no music manager.
engine::ClipRef FormationController::buyTeamClip() const {
    return ProMusicmanager::Instance ? ProMusicmanager::Instance->btnpressclip : nullptr;
}

}  // namespace game
