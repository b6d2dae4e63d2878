/*
 * Offers a coin prize on a button once per interval, judged by a saved timestamp. awake() decides
 * whether the offer is due and hides the object if not, and start() makes the button pressable
 * after a second. A press pays the prize and reloads the scene a second later.
 */
#include "shop/FreeCoinController.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "engine/System.h"
#include "shell/Coins.h"
#include "shell/MatchRecord.h"
#include "shell/Notice.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

Button* FreeCoinController::button() const {
    return gameObject().getComponent<Button>();
}

void FreeCoinController::awake() {
    if (Button* b = button()) b->interactable = false;
    if (buttonLabel)
        buttonLabel->text = std::to_string(prizeAmount) + " free coin every " +
                            std::to_string(prizeTimeInterval) + " hours!";
    EnableFreeCoins();
}

void FreeCoinController::start() {
    startSequence(enableAfterASecond());
}

Sequence FreeCoinController::enableAfterASecond() {
    co_await Wait::seconds(1);
    // GetFreeCoins() may have run during the wait; without the claimed_ check the button would
    // come alive again.
    if (Button* b = button(); b && !claimed_) b->interactable = true;
}

void FreeCoinController::EnableFreeCoins() {
    int64_t seconds = Application::utcNow() - baseTime;
    if (seconds < INT32_MIN || seconds > INT32_MAX)
        Debug::logError("The clock reads beyond what a free-coin timestamp holds; it is cut");
    // Cut to the limit, since a plain cast could wrap a far future time to a negative one.
    timestamp = static_cast<int>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
    Debug::log("Global System Time is: " + std::to_string(timestamp));
    // On the first run the offer stays shown, and the next wait counts from now.
    if (!Prefs::hasKey(keys::lastPlayTime)) {
        Prefs::setInt(keys::lastPlayTime, timestamp);
        Debug::log("Initial Timestamp saved...");
        return;
    }
    // In 64 bits: any saved time, however odd, gives a difference without wrapping.
    int32_t saved = Prefs::getInt(keys::lastPlayTime, 0);
    int64_t waited = static_cast<int64_t>(timestamp) - saved;
    // A clock set back by an hour gives -3600, which is not below -86400, so it falls to the next
    // branch and keeps waiting.
    if (waited < -kTrustedClockDrift) {
        // One bad clock reading (a year past 2038 saves the largest time) must not lock the
        // offer away for years.
        Debug::logErrorOncePerScene("The saved \"lastPlayTime\" " + std::to_string(saved) +
                                    " is more than a day ahead of the clock; the offer is due");
    } else if (waited < static_cast<int64_t>(prizeTimeInterval) * 3600) {
        // With 6 hours the limit is 21600 seconds: 21599 still hides the offer, 21600 lets it
        // through.
        Debug::log("No prize available. come back later!");
        gameObject().setActive(false);
        return;
    }
    Debug::log("Wow, welcome back. You won something!");
    // Saved when the offer appears, not when it is claimed, so an offer left unclaimed also starts
    // the next wait.
    Prefs::setInt(keys::lastPlayTime, timestamp);
}

void FreeCoinController::GetFreeCoins() {
    if (claimed_) return;
    // Set before the sequence starts, so a second call before the reload pays nothing.
    claimed_ = true;
    if (Button* b = button()) b->interactable = false;
    startSequence(GetFreeCoinsCo());
}

Sequence FreeCoinController::GetFreeCoinsCo() {
    // The coins and the count of offers taken (the record's) are saved together.
    Prefs::Transaction taken;
    addCoins(taken, prizeAmount);
    addToSavedCount(taken, freeCoinsTakenKey, 1);
    // A refused save is told to the player, and the scene still reloads.
    if (taken.commit() == SaveResult::Refused) Notice::say("The free coins could not be saved");
    co_await Wait::seconds(1);
    Scenes::load(Scenes::activeName());
}

void FreeCoinController::publishState(PublishedState& s) const {
    s.set("timestamp", timestamp);
}

}  // namespace game
