#include "shop/MoneyController.h"

#include <algorithm>
#include <climits>

#include "ads/AdsManager.h"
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

void MoneyController::awake() {
    availableMoney = savedCoins();
    if (playerMoney) playerMoney->text = std::to_string(availableMoney);
}

void MoneyController::update() {
    // The back key leaves at once, as on every screen.
    if (Input::getKeyDown(Key::Escape)) Scenes::load(scenes::Menu);
}

void MoneyController::GoBack() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    startSequence(goBackCo());
}

Sequence MoneyController::goBackCo() {
    ScreenFade::leaving(1);
    co_await Wait::seconds(1);
    Scenes::load(scenes::Menu);
}

void MoneyController::FreecashVideoReward() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    // With no video ready the press is only its sound; the coins come when the coordinator
    // grants the reward of a video that has run.
    if (AdsManager* ads = AdsManager::Instance)
        ads->ShowAnyRewardedAd(AdsManager::RewardFor::Coins);
}

void MoneyController::RewardVideoCoinpack(int _Coins) {
    availableMoney = addCoins(_Coins);
    if (ProMusicmanager::Instance)
        ProMusicmanager::Instance->playEffect(ProMusicmanager::Instance->GetCashClip);
    if (playerMoney) playerMoney->text = std::to_string(availableMoney);
}

void MoneyController::publishState(PublishedState& s) const {
    s.set("availableMoney", availableMoney);
}

}  // namespace game
