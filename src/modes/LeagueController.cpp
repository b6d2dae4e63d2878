/*
 * Takes the player into a league for a fee, or back to the setup. An entry is one sequence:
 * balance check, short pause, fee and league saved in one commit, count-down, fade, match scene.
 * entering_ and leaving_ shut each other out, so neither a league nor the Back button starts
 * anything while one of them is set; entering_ is cleared only when the commit is refused.
 * availableMoney is the screen's copy of the balance, read at the start and again after the
 * payment.
 */
#include "modes/LeagueController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "shell/Coins.h"
#include "shell/Notice.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "shell/ScreenFade.h"
#include "shell/Sounds.h"
#include "shell/Timing.h"

namespace game {

using namespace engine;

void LeagueController::awake() {
    // Time scale and step belong to the whole engine, so they are set here whatever the scene
    // before left in them.
    Time::setTimeScale(1);
    Time::setFixedDeltaTime(0.02f);
    availableMoney = savedCoins();
    if (playerMoney) playerMoney->text = std::to_string(availableMoney);
}

void LeagueController::update() {
    // An entry under way takes its fee and then starts its match: the way back waits for it.
    if (Input::getKeyDown(Key::Escape) && !entering_) Scenes::load(scenes::Config);
}

void LeagueController::LoadLeague(LeagueProperties* lp) {
    if (!lp || entering_ || leaving_) return;
    startSequence(LoadLeagueCo(lp));
}

Sequence LeagueController::LoadLeagueCo(LeagueProperties* lp) {
    // Copied before the first wait, so the sequence does not reach through lp afterwards.
    int id = lp->leagueID, fee = lp->leagueEntryfee, prize = lp->leaguePrize,
        duration = lp->leagueDuration;
    Debug::log("LeagueProperties ID: " + std::to_string(id));
    Debug::log("LeagueProperties EntryFee: " + std::to_string(fee));
    Debug::log("LeagueProperties Prize: " + std::to_string(prize));
    Debug::log("LeagueProperties Duration: " + std::to_string(duration));
    if (availableMoney < fee) {
        playSfx(notEnoughMoney);
        // Widened before the subtraction to keep it in 64 bits. A fee of 500 against 320 coins
        // reports 180 short.
        Notice::say(shortOfCoins(static_cast<int64_t>(fee) - availableMoney, "this league"));
        co_return;
    }
    // Set before the first wait, so that a second tap in that quarter of a second cannot start
    // another entry and pay twice.
    entering_ = true;
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    co_await Wait::seconds(0.25f);
    // The fee and the league it enters are saved together, or neither is.
    Prefs::Transaction entry;
    spendCoins(entry, fee);  // the balance covers it: the screen's check above
    entry.setInt(keys::IsLeague, 1)
        .setInt(keys::LeaguePrize, prize)
        .setInt(keys::LeagueID, id)
        .setInt(keys::LeagueDuration, duration);
    if (entry.commit() == SaveResult::Refused) {
        entering_ = false;
        playSfx(notEnoughMoney);
        Notice::say(
            "The league could not be entered: the entry could not be saved, and no fee "
            "was taken");
        co_return;
    }
    // Started while availableMoney still holds the old balance, from which the count runs down;
    // the next line reads the new one. It runs beside this sequence and is not awaited.
    startSequence(DeductEntryFee(static_cast<float>(availableMoney), static_cast<float>(fee)));
    availableMoney = savedCoins();
    if (ProMusicmanager::Instance)
        ProMusicmanager::Instance->playEffect(ProMusicmanager::Instance->GetCashClip);
    // The count-down shows whole before the way out darkens, in the wait's last moment.
    co_await Wait::seconds(0.85f);
    ScreenFade::leaving(0.4);
    co_await Wait::seconds(0.4f);
    Scenes::load(scenes::Game);
}

Sequence LeagueController::DeductEntryFee(float balance, float fee) {
    float to = balance - fee;
    float t = 0;
    // Slides from the old balance to the new over about a second: where e is 0.5, a balance of
    // 1000 with a fee of 200 shows 900. The entry waits 0.85 + 0.4 = 1.25 s before it loads the
    // match, so a longer count here needs longer waits there.
    do {
        t += Time::deltaTime();
        float e = smooth(t);
        if (playerMoney)
            playerMoney->text = std::to_string(static_cast<long long>((1 - e) * balance + e * to));
        co_await Wait::frame();
    } while (stillBelow(t, 1));
}

void LeagueController::GoBack() {
    if (entering_ || leaving_) return;
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    leaving_ = true;  // no entry starts once the way back is taken: no fee for no match
    startSequence(backAfterASecond());
}

Sequence LeagueController::backAfterASecond() {
    ScreenFade::leaving(1);
    co_await Wait::seconds(1);
    Scenes::load(scenes::Config);
}

void LeagueController::playSfx(const ClipRef& _clip) {
    playOnSource(gameObject().getComponent<AudioSource>(), _clip);
}

void LeagueController::publishState(PublishedState& s) const {
    s.set("availableMoney", availableMoney);
    s.set("entering", entering_);
}

}  // namespace game
