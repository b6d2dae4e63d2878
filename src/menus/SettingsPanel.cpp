/*
 * Shows and flips two stored settings and opens the consent service's privacy form. A change is
 * saved first, and show() then redraws the panel from the stored values, so the widgets hold no
 * state of their own. While the form is open, privacyFormOpen_ keeps the back key from closing the
 * panel beneath it and a second form from being asked for.
 */
#include "menus/SettingsPanel.h"

#include "ads/AdsManager.h"
#include "engine/Input.h"
#include "engine/PublishedState.h"
#include "shell/PlaySettings.h"
#include "shell/ProMusicmanager.h"

namespace game {

using namespace engine;

namespace {
const Color kOn = Color::rgb8(76, 175, 80), kOff = Color::rgb8(120, 128, 140);

void showSwitch(Text* state, Image* pill, bool on) {
    if (state) state->text = on ? "On" : "Off";
    if (pill) pill->color = on ? kOn : kOff;
}

void click() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
}

bool privacyOffered() {
    return AdsManager::Instance && AdsManager::Instance->privacyOptionsRequired();
}
}  // namespace

void SettingsPanel::update() {
    if (!settingsPanel || !settingsPanel->activeInHierarchy() || privacyFormOpen_) return;
    // The back key closes the panel, as its X does.
    if (Input::getKeyDown(Key::Escape)) CloseSettings();
}

void SettingsPanel::show() {
    showSwitch(VibrationState, VibrationPill, vibrationOn());
    showSwitch(ReduceMotionState, ReduceMotionPill, motionReduced());
    if (privacyEntry) privacyEntry->setActive(privacyOffered());
}

void SettingsPanel::OpenSettings() {
    click();
    show();
    if (settingsPanel) settingsPanel->setActive(true);
}

void SettingsPanel::CloseSettings() {
    click();
    if (settingsPanel) settingsPanel->setActive(false);
}

void SettingsPanel::SetVibration() {
    click();
    saveVibrationOn(!vibrationOn());
    buzz(Buzz::Flick);  // switched on, the player feels what it does
    show();
}

void SettingsPanel::SetReduceMotion() {
    click();
    saveMotionReduced(!motionReduced());
    show();
}

void SettingsPanel::OpenPrivacyOptions() {
    click();
    if (privacyFormOpen_ || !AdsManager::Instance) return;
    // The flag takes the call's own answer, so a false result leaves the back key and the privacy
    // entry working.
    privacyFormOpen_ =
        AdsManager::Instance->ShowPrivacyOptions([this, alive = std::weak_ptr(life_)] {
            // life_ is destroyed with the panel, so this test must come before any member is
            // touched. The callback holds a weak_ptr because a shared_ptr copy would keep the
            // token alive and the test would never fail.
            if (alive.expired()) return;
            privacyFormOpen_ = false;
            show();
        });
}

void SettingsPanel::publishState(PublishedState& state) const {
    state.set("settingsOpen", settingsPanel && settingsPanel->activeInHierarchy());
    state.set("vibration", vibrationOn());
    state.set("reduceMotion", motionReduced());
    state.set("privacyOptions", privacyEntry && privacyEntry->activeInHierarchy());
}

}  // namespace game
