/*
 * Runs a shop page: it marks the cards already owned and sells the others for saved coins. Both
 * kinds of purchase go through one routine, which writes the payment and the item in a single
 * transaction and then redraws the cards from the store. What is owned is thus read back from the
 * store or the derived class's table, not remembered here.
 */
#include "shop/ShopScreen.h"

#include <algorithm>
#include <climits>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "match/Achievements.h"
#include "shell/Coins.h"
#include "shell/Notice.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "shell/ScreenFade.h"

namespace game {

using namespace engine;

namespace {
ClipRef clipOf(ClipRef ProMusicmanager::*clip) {
    return ProMusicmanager::Instance ? ProMusicmanager::Instance->*clip : nullptr;
}
void play(ClipRef ProMusicmanager::*clip) {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playEffect(clipOf(clip));
}
}  // namespace

void ShopScreen::start() {
    simplecheck();
}

ClipRef ShopScreen::buyTeamClip() const {
    return clipOf(&ProMusicmanager::UnlockedClip);
}

// Runs at the start and again after each purchase. It only adds the owned look and never takes it
// off a card, since nothing here gives an item back.
void ShopScreen::simplecheck() {
    availableMoney = savedCoins();
    if (playerMoney) playerMoney->text = std::to_string(availableMoney);
    for (size_t i = 0; i < totalItemsForSale.size(); ++i) {
        GameObject* card = totalItemsForSale[i];
        auto* item = componentOf<ShopItemProperties>(card);
        // The save key uses the card's own itemIndex while the table is asked by position in the
        // list, so the order of the cards matters.
        if (!item) continue;
        // Another value than 1 is not a purchase.
        bool owned = Prefs::getInt(keys::shopItem(item->itemIndex), 0) == 1 ||
                     tableUnlocks(static_cast<int>(i));
        if (!owned) continue;
        markOwned(*card);
        if (auto* image = card->getComponent<Image>()) image->color = {0, 0.5f, 0, 1};
        if (auto* button = card->getComponent<Button>()) button->interactable = false;
        if (item->itemDescription) {
            item->itemDescription->text = "Unlocked!";
            item->itemDescription->color = {0, 1, 0, 1};
        }
    }
}

void ShopScreen::BuyTeam(ShopItemProperties* stp) {
    buy(stp, buyTeamClip());
}

void ShopScreen::BuyFormation(ShopItemProperties* stp) {
    buy(stp, clipOf(&ProMusicmanager::UnlockedClip));
}

void ShopScreen::buy(ShopItemProperties* stp, const ClipRef& success) {
    if (!stp) return;
    Debug::log("ShopItemProperties ID: " + std::to_string(stp->itemIndex));
    Debug::log("ShopItemProperties Price: " + std::to_string(stp->itemPrice));
    // Checked against the balance on screen, so the notice can name the gap: with 250 coins and a
    // price of 300 it passes 50. The subtraction is done in 64 bits so that it cannot overflow.
    if (availableMoney < stp->itemPrice) {
        play(&ProMusicmanager::errorclip);
        Notice::say(shortOfCoins(static_cast<int64_t>(stp->itemPrice) - availableMoney, "this"));
        return;
    }
    // The coins and the item are saved together, or neither is.
    Prefs::Transaction purchase;
    if (!spendCoins(purchase, stp->itemPrice)) {
        play(&ProMusicmanager::errorclip);
        return;
    }
    purchase.setInt(keys::shopItem(stp->itemIndex), 1);
    // Read through the transaction before the commit, but kept in a local until the save is
    // accepted; a refused save leaves availableMoney as it was.
    int balance = savedCoins(purchase);
    if (purchase.commit() == SaveResult::Refused) {
        play(&ProMusicmanager::errorclip);
        Notice::say(
            "The purchase could not be saved, so it did not happen: your coins are as "
            "they were");
        return;
    }
    availableMoney = balance;
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playEffect(success);
    for (Achievement a : earnedByRecord()) announce(a);  // the tenth team bought
    simplecheck();
}

void ShopScreen::update() {
    // The back key leaves at once, as on every screen.
    if (Input::getKeyDown(Key::Escape)) Scenes::load(scenes::Menu);
}

void ShopScreen::GoBack() {
    play(&ProMusicmanager::btnpressclip);
    startSequence(goBackCo());
}

Sequence ShopScreen::goBackCo() {
    ScreenFade::leaving(1);
    co_await Wait::seconds(1);
    Scenes::load(scenes::Menu);
}

void ShopScreen::publishState(PublishedState& s) const {
    s.set("availableMoney", availableMoney);
}

}  // namespace game
