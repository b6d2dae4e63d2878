#include "shop/MoneyController.h"

#include <algorithm>
#include <climits>

#include "ads/AdsManager.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

void MoneyController::awake() {
    availableMoney = savedCoins();
    if (playerMoney) playerMoney->text = std::to_string(availableMoney);
}

void MoneyController::GoBack() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    startSequence(goBackCo());
}

Sequence MoneyController::goBackCo() {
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
    // The credit stops at the 32-bit limit rather than wrapping round to a debt.
    int64_t sum = static_cast<int64_t>(availableMoney) + _Coins;
    availableMoney = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    Prefs::setInt(keys::PlayerMoney, availableMoney);
    if (ProMusicmanager::Instance)
        ProMusicmanager::Instance->playEffect(ProMusicmanager::Instance->GetCashClip);
    if (playerMoney) playerMoney->text = std::to_string(availableMoney);
}

void MoneyController::publishState(PublishedState& s) const {
    s.set("availableMoney", availableMoney);
}

}  // namespace game
