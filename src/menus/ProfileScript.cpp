/*
 * Keeps the main menu's name and avatar in step with the store and edits them in a panel. Loading
 * copies the saved pair to both the menu and the panel; picking an avatar then changes only the
 * panel and the pending index. The ways to save meet in save(): free through SaveProfile(), for
 * coins through PriceDonePress(), while VideoDonePress() only asks for a rewarded advert. Opening
 * the panel loads again, so the store wins over unsaved edits.
 */
#include "menus/ProfileScript.h"

#include "ads/AdsManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "menus/MenuController.h"
#include "shell/Coins.h"
#include "shell/Notice.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

void ProfileScript::start() {
    LoadProfile();
    offerVideo();
}

void ProfileScript::offerVideo() {
    AdsManager* ads = AdsManager::Instance;
    if (VideDonebtn) VideDonebtn->setActive(ads && ads->IsAnyRewardedReady());
}

TextureRef ProfileScript::avatar(int index) const {
    if (index < 0 || index >= static_cast<int>(Avatars.size())) return nullptr;
    return Avatars[static_cast<size_t>(index)];
}

void ProfileScript::LoadProfile() {
    selectedAvatarIndex = Prefs::getInt(keys::ProfileAvatarIndex, 0);
    if (selectedAvatarIndex < 0 || selectedAvatarIndex >= static_cast<int>(Avatars.size())) {
        // With no avatars at all the index still becomes 0, but nothing is logged, and avatar(0)
        // gives a null sprite.
        if (!Avatars.empty())
            Debug::logErrorOncePerScene("The saved \"ProfileAvatarIndex\" " +
                                        std::to_string(selectedAvatarIndex) +
                                        " names no avatar; avatar 0");
        selectedAvatarIndex = 0;
    }
    if (profilePanelAvatar) profilePanelAvatar->sprite = avatar(selectedAvatarIndex);
    if (mainAvatar) mainAvatar->sprite = avatar(selectedAvatarIndex);
    savedName_ = Prefs::getString(keys::ProfileName, "Player");
    // An empty saved name leaves the field and the menu's label showing what they already had.
    if (!savedName_.empty()) {
        if (profilePanelNameInput) profilePanelNameInput->setText(savedName_);
        if (mainName) mainName->text = savedName_;
    }
    // Read back from the field, not copied from savedName_, because the field may have shortened
    // it; save() compares with this to tell an untouched name from an edited one.
    shownName_ = typedName();
}

std::string ProfileScript::typedName() const {
    return profilePanelNameInput ? profilePanelNameInput->text : "";
}

void ProfileScript::update() {
    if (!profilepanel || !profilepanel->activeInHierarchy()) return;
    // The back key closes the panel, as its X does.
    if (Input::getKeyDown(Key::Escape)) return CloseProfile();
    if (!mainContent) return;
    std::string typed = typedName();
    // The content shows only while the typed name is long enough: two characters hide it, a third
    // brings it back. The active state is compared first so that setActive() runs on a change, not
    // on every frame.
    bool longEnough = characterCount(typed) >= minimumNameLength;
    if (mainContent->activeSelf() != longEnough) mainContent->setActive(longEnough);
}

void ProfileScript::OpenProfile() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    LoadProfile();  // what was typed and left unsaved last time is gone
    offerVideo();   // a video may have loaded, or been used, since the menu opened
    if (profilepanel) profilepanel->setActive(true);
}

void ProfileScript::CloseProfile() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    if (profilepanel) profilepanel->setActive(false);
}

void ProfileScript::SelectAvatar(int index) {
    if (index < 0 || index >= static_cast<int>(Avatars.size())) return;
    selectedAvatarIndex = index;
    if (profilePanelAvatar) profilePanelAvatar->sprite = avatar(index);
}

void ProfileScript::SaveProfile() {
    save(0);
}

bool ProfileScript::save(int cost) {
    // The field holds at most 16 characters: a longer saved name the player left untouched
    // is saved whole, not cut to the field.
    std::string typed = typedName();
    // A saved name of 20 characters shows as 16; if those 16 are still in the field, the 20 are
    // saved again. One changed letter makes the typed text the new name.
    std::string name = !savedName_.empty() && typed == shownName_ ? savedName_ : typed;
    // The name, the face and their price are saved together, or none of them is.
    Prefs::Transaction profile;
    if (cost > 0 && !spendCoins(profile, cost)) return false;
    profile.setInt(keys::ProfileAvatarIndex, selectedAvatarIndex)
        .setString(keys::ProfileName, name);
    // A refusal leaves the panel open with the edits in it, so the player can try again; the
    // menu's labels are touched only after a commit that held.
    if (profile.commit() == SaveResult::Refused) {
        if (ProMusicmanager::Instance)
            ProMusicmanager::Instance->playEffect(ProMusicmanager::Instance->errorclip);
        Notice::say(cost > 0 ? "Your profile could not be saved, so nothing was paid"
                             : "Your profile could not be saved");
        return false;
    }
    if (ProMusicmanager::Instance)
        ProMusicmanager::Instance->playEffect(ProMusicmanager::Instance->UnlockedClip);
    if (mainAvatar) mainAvatar->sprite = avatar(selectedAvatarIndex);
    if (mainName) mainName->text = name;
    // Only a paid save changes the balance. The menu controller is looked up on this same object,
    // and without one the coin figure is simply not redrawn.
    if (cost > 0)
        if (auto* menu = gameObject().getComponent<MenuController>()) menu->showBalance();
    Prefs::save();
    if (profilepanel) profilepanel->setActive(false);
    return true;
}

void ProfileScript::PriceDonePress() {
    // Checked ahead of save() so that a short balance, 49 coins or fewer, is answered with the
    // error sound while the panel and its edits stay.
    if (savedCoins() < price) {
        if (ProMusicmanager::Instance)
            ProMusicmanager::Instance->playEffect(ProMusicmanager::Instance->errorclip);
        return;
    }
    save(price);
}

void ProfileScript::VideoDonePress() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    AdsManager* ads = AdsManager::Instance;
    if (!ads) return;
    // The save comes when the coordinator grants the reward.
    ads->ShowAnyRewardedAd(AdsManager::RewardFor::Rename);
}

void ProfileScript::publishState(PublishedState& s) const {
    s.set("selectedAvatarIndex", selectedAvatarIndex);
    s.set("profilePanelOpen", profilepanel && profilepanel->activeInHierarchy());
}

}  // namespace game
