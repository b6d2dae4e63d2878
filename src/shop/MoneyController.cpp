#include "shop/MoneyController.h"

#include <algorithm>
#include <climits>

#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

void MoneyController::awake() {
    availableMoney = Prefs::getInt(keys::PlayerMoney, 0);
    if (playerMoney) playerMoney->text = std::to_string(availableMoney);
    // Reward videos come with the ad coordinator; until then the offer cannot be taken.
    if (videoButton) videoButton->interactable = false;
    if (videoStatus) videoStatus->text = "No video is ready right now";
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
    // No ad coordinator yet: no video to show, nothing more happens.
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
