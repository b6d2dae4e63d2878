/*
 * Shows the saved coin balance on the shop hub and leads from there to another scene. The handlers
 * share one way out: a click sound, then a sequence that starts the screen fade, waits a second
 * and loads the scene it was given. The back key skips both.
 */
#include "shop/ShopManager.h"

#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "shell/Coins.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "shell/ScreenFade.h"

namespace game {

using namespace engine;

void ShopManager::awake() {
    availableMoney = savedCoins();
    if (playerMoney) playerMoney->text = std::to_string(availableMoney);
}

void ShopManager::update() {
    // The back key leaves at once, as on every screen.
    if (Input::getKeyDown(Key::Escape)) Scenes::load(scenes::Menu);
}

void ShopManager::leaveFor(const char* scene) {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    startSequence(loadAfterASecond(scene));
}

// The sequence holds the bare pointer across the wait, so the scene name must outlive that second.
Sequence ShopManager::loadAfterASecond(const char* scene) {
    ScreenFade::leaving(1);
    co_await Wait::seconds(1);
    Scenes::load(scene);
}

void ShopManager::BuyTeams() {
    leaveFor(scenes::ShopTeam);
}
void ShopManager::BuyFormations() {
    leaveFor(scenes::ShopFormation);
}
void ShopManager::GoBack() {
    leaveFor(scenes::Menu);
}

void ShopManager::publishState(PublishedState& s) const {
    s.set("availableMoney", availableMoney);
}

}  // namespace game
