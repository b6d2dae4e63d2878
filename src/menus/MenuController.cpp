/*
 * Drives the main menu: it restores the saved settings on entry, shows the balance, and leads to
 * the other scenes. A mode button first saves its mode and then goes to the setup scene, which
 * reads that mode; the other scene buttons go straight to their delayed load. Each setting follows
 * one pattern of saving the value, applying it to the engine and moving its marker, and awake
 * applies the same saved values without saving them again.
 */
#include "menus/MenuController.h"

#include "online/OnlineSession.h"

#include "ads/AdsManager.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "shell/AudioSettings.h"
#include "shell/Coins.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "shell/ScreenFade.h"

namespace game {

using namespace engine;

namespace {
// In seconds; LoadScene gives it both to the fade and to the wait, so the two end together.
constexpr float kSceneChangeDelay = 0.5f;
}  // namespace

// Puts the clock back to normal speed with a fixed step of 0.02 s, or 50 steps a second, whatever
// the previous scene had set, then restores the labels and settings.
void MenuController::awake() {
    Time::setTimeScale(1);
    Time::setFixedDeltaTime(0.02f);
    Time::setTargetFrameRate(60);
    if (AdsManager::Instance) {
        AdsManager::Instance->HideLargeBanner();
        AdsManager::Instance->ShowBanner();
    }
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->switchTrack(1, 1);
    // An invitation does not cut awake short: LoadScene waits before it loads, so the settings
    // below are still applied. The invited room is only read here; the online panel of the setup
    // scene takes it and clears it.
    showBalance();
    // Opened from a friend's link: straight to the two players' setup, which asks for the room.
    if (!OnlineSession::get().invitedRoom().empty()) LoadTwoPlayersMode();

    // A first launch keeps the device's own level; a saved level outside the list falls back.
    int quality = QualitySettings::level();
    // Without a saved key the present level is applied again unchanged, and nothing is saved, so
    // the device's own choice goes on counting at later launches.
    if (Prefs::hasKey(keys::graphicsindex)) {
        int saved = Prefs::getInt(keys::graphicsindex, 0);
        int levels = static_cast<int>(QualitySettings::names().size());
        if (saved >= 0 && saved < levels)
            quality = saved;
        else
            Debug::logErrorOncePerScene("The saved \"graphicsindex\" " + std::to_string(saved) +
                                        " names no quality level; " +
                                        QualitySettings::names()[static_cast<size_t>(quality)] +
                                        " stays");
    }
    QualitySettings::setLevel(quality);
    Selectedgra(marker(GraSelected, quality));

    // Sound is switched through the listener's volume and music through the volume of its own
    // source, so either can be off while the other setting stays on.
    bool sound = soundOn();
    AudioListener::setVolume(sound ? 1.0f : 0.0f);
    SelectedVol(marker(VolSelected, sound ? 0 : 1));
    bool music = musicOn();
    if (ProMusicmanager::Instance && ProMusicmanager::Instance->Promusic)
        ProMusicmanager::Instance->Promusic->volume = music ? 1.0f : 0.0f;
    SelectedMusic(marker(MusicSelected, music ? 0 : 1));
}

// Reads the saved values anew at each call, so code that changes coins or wins has to call it
// again for the labels to follow.
void MenuController::showBalance() {
    if (playerWins) playerWins->text = std::to_string(savedCount(keys::PlayerWins));
    if (playerMoney) playerMoney->text = std::to_string(savedCoins());
}

void MenuController::buttonSound() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
}

// The mode's keys are committed before the scene change begins, because the setup scene asks for
// the current mode as soon as it wakes.
void MenuController::chooseMode(MatchMode::Choice choice) {
    buttonSound();
    Prefs::Transaction mode;
    MatchMode::of(choice).write(mode);
    mode.commit();
    startSequence(LoadScene(scenes::Config));
}

void MenuController::LoadSinglePlayerMode() {
    chooseMode(MatchMode::Choice::SinglePlayer);
}
void MenuController::LoadTwoPlayersMode() {
    chooseMode(MatchMode::Choice::TwoPlayers);
}
void MenuController::LoadTournamentMode() {
    chooseMode(MatchMode::Choice::Tournament);
}
void MenuController::LoadPenaltyKicksMode() {
    chooseMode(MatchMode::Choice::Penalty);
}
void MenuController::LoadCrazyMode() {
    chooseMode(MatchMode::Choice::Crazy);
}

// Gives a pointer to a member function, so the caller needs a menu object to call it on. The
// switch has no default, which lets a compiler warn when a new choice lacks a case; the last
// return serves a value outside the enumeration.
MenuController::Handler MenuController::modeHandler(MatchMode::Choice choice) {
    switch (choice) {
        case MatchMode::Choice::SinglePlayer:
            return &MenuController::LoadSinglePlayerMode;
        case MatchMode::Choice::TwoPlayers:
            return &MenuController::LoadTwoPlayersMode;
        case MatchMode::Choice::Tournament:
            return &MenuController::LoadTournamentMode;
        case MatchMode::Choice::Penalty:
            return &MenuController::LoadPenaltyKicksMode;
        case MatchMode::Choice::Crazy:
            return &MenuController::LoadCrazyMode;
    }
    return &MenuController::LoadSinglePlayerMode;
}

void MenuController::LoadLesson() {
    buttonSound();
    startSequence(LoadScene(scenes::Lesson));
}

void MenuController::OpenRecords() {
    buttonSound();
    startSequence(LoadScene(scenes::Records));
}

void MenuController::OpenCoinShop() {
    buttonSound();
    startSequence(LoadScene(scenes::BuyCoinPack));
}

// Leads to the coin packs, like OpenCoinShop; the scene where items are sold is reached through
// OpenBuyItemsScene.
void MenuController::OpenShop() {
    OpenCoinShop();
}

void MenuController::OpenBuyItemsScene() {
    buttonSound();
    startSequence(LoadScene(scenes::Shop));
}

void MenuController::GetFreeCoins() {
    buttonSound();
}

void MenuController::QuiteGame() {
    buttonSound();
    Application::quit();
}

void MenuController::PlaySoundEffect(const ClipRef& thisclip) {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playEffect(thisclip);
}

// With no connection the press is dropped without a message.
void MenuController::Openlink(const std::string& link) {
    if (Application::internetReachable()) Application::openURL(link);
}

// The name is taken by value on purpose: the coroutine is still running after its caller has
// returned, and a reference to a temporary string would dangle by the time the scene is loaded.
Sequence MenuController::LoadScene(std::string sceneToLoad) {
    ScreenFade::leaving(kSceneChangeDelay);
    co_await Wait::seconds(kSceneChangeDelay);
    Scenes::load(sceneToLoad);
}

// Flips the saved setting, not the present volume. The marker index runs the other way from the
// flag: on shows marker 0, off shows marker 1.
void MenuController::SetVolume() {
    buttonSound();
    bool on = !soundOn();
    saveSoundOn(on);
    AudioListener::setVolume(on ? 1.0f : 0.0f);
    SelectedVol(marker(VolSelected, on ? 0 : 1));
}

void MenuController::SetMusic() {
    buttonSound();
    bool on = !musicOn();
    saveMusicOn(on);
    if (ProMusicmanager::Instance && ProMusicmanager::Instance->Promusic)
        ProMusicmanager::Instance->Promusic->volume = on ? 1.0f : 0.0f;
    SelectedMusic(marker(MusicSelected, on ? 0 : 1));
}

// The index is checked before anything is stored, so an unknown level changes neither the saved
// key, the quality nor the marker.
void MenuController::GraphicsFunction(int index) {
    buttonSound();
    const auto& names = QualitySettings::names();
    if (index < 0 || index >= static_cast<int>(names.size())) {
        Debug::logError("There is no quality level " + std::to_string(index));
        return;
    }
    Prefs::setInt(keys::graphicsindex, index);
    QualitySettings::setLevel(index);
    Selectedgra(marker(GraSelected, index));
    Debug::log("Graphics quality set to: " + names[static_cast<size_t>(index)]);
}

// Gives null for an index without a marker, which showOnly takes as "show none".
GameObject* MenuController::marker(const std::vector<GameObject*>& markers, int i) {
    return i >= 0 && i < static_cast<int>(markers.size()) ? markers[static_cast<size_t>(i)]
                                                          : nullptr;
}

// All go off before the chosen one comes on, since it is normally in the list itself and the
// reverse order would hide it again.
void MenuController::showOnly(const std::vector<GameObject*>& markers, GameObject* thisone) {
    for (GameObject* m : markers)
        if (m) m->setActive(false);
    if (thisone) thisone->setActive(true);
}

void MenuController::Selectedgra(GameObject* thisone) {
    showOnly(GraSelected, thisone);
}
void MenuController::SelectedVol(GameObject* thisone) {
    showOnly(VolSelected, thisone);
}
void MenuController::SelectedMusic(GameObject* thisone) {
    showOnly(MusicSelected, thisone);
}

// Reports what the engine is using now rather than what is saved; music counts as off when there
// is no music manager or source.
void MenuController::publishState(PublishedState& s) const {
    s.set("graphicsindex", QualitySettings::level());
    s.set("soundOn", AudioListener::volume() > 0);
    s.set("musicOn", ProMusicmanager::Instance && ProMusicmanager::Instance->Promusic &&
                         ProMusicmanager::Instance->Promusic->volume > 0);
}

}  // namespace game
