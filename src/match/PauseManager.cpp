#include "match/PauseManager.h"

#include "ads/AdsManager.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "match/GoalReplays.h"
#include "match/OnlineMatch.h"
#include "online/OnlineSession.h"
#include "shell/AudioSettings.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "teams/IngameFormation.h"

namespace game {

using namespace engine;

void PauseManager::awake() {
    isPaused = false;
    whistleSeen_ = false;
    Time::setTimeScale(1);
    Time::setFixedDeltaTime(0.02f);
    // A match restarted while paused (R, Restart) would otherwise stay muted.
    applySoundSetting();
    show(pausePlane, false);
    show(formationPlane, false);
}

void PauseManager::show(GameObject* plane, bool visible) {
    if (plane) plane->setActive(visible);
}

void PauseManager::buttonSound() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
}

void PauseManager::reload() {
    if (MatchDirector* director = MatchDirector::find(); director && director->resultIsFinal()) {
        Debug::log("The result stands; the match is not played again");
        return;
    }
    Scenes::load(Scenes::activeName());
}

void PauseManager::toggle() {
    if (currentPage == Page::PAUSE)
        UnPauseGame();
    else
        PauseGame();
}

void PauseManager::PauseGame() {
    if (AdsManager::Instance && !OnlineMatch::running()) AdsManager::Instance->ShowInterstitialAd();
    pause();
}

void PauseManager::onApplicationPause(bool paused) {
    // Leaving the app pauses a running match as the pause panel does (without an advert for
    // nobody to see); coming back leaves it paused for the player to resume.
    if (paused && currentPage == Page::PLAY && !match().gameIsFinished) pause();
}

void PauseManager::pause() {
    Debug::log("Game is Paused...");
    isPaused = true;
    savedTimeScale = Time::timeScale();
    // An online match's clock is the server's: it goes on under the panel, as its note says.
    if (!OnlineMatch::running()) {
        Time::setTimeScale(0);
        AudioListener::setVolume(0);
    }
    show(pausePlane, true);
    currentPage = Page::PAUSE;
    if (GoalReplays* r = replays()) r->hold(true);  // a replay waits under the pause panel too
}

void PauseManager::UnPauseGame() {
    Debug::log("Unpause");
    if (leaveAsked_) {
        leaveAsked_ = false;  // asked again at the next pause
        if (menuCaption) menuCaption->text = "Menu";
        if (onlineNote) onlineNote->text = "Online, the match goes on while paused";
    }
    isPaused = false;
    Time::setTimeScale(savedTimeScale);
    applySoundSetting();
    show(pausePlane, false);
    show(formationPlane, false);
    currentPage = Page::PLAY;
    if (GoalReplays* r = replays()) r->hold(false);
}

void PauseManager::OnPauseToggleUI() {
    buttonSound();
    toggle();
}

void PauseManager::OnResumeUI() {
    buttonSound();
    if (currentPage == Page::PAUSE) UnPauseGame();
}

void PauseManager::OnRestartUI() {
    if (OnlineMatch::running()) return;  // an online match is played once
    UnPauseGame();
    buttonSound();
    reload();
}

void PauseManager::OnMenuUI() {
    buttonSound();
    if (OnlineMatch::running() && !match().gameIsFinished) {
        // Leaving an online match gives it to the other side: asked twice.
        if (!leaveAsked_) {
            leaveAsked_ = true;
            if (menuCaption) menuCaption->text = "Tap again to leave";
            if (onlineNote)
                onlineNote->text =
                    "Leaving gives " + OnlineSession::get().opponentName() + " the match";
            return;
        }
        OnlineSession::get().leave();
    }
    UnPauseGame();
    Scenes::load(scenes::Menu);
}

void PauseManager::OnContinueTournamentUI() {
    UnPauseGame();
    buttonSound();
    Scenes::load(scenes::Tournament);
}

void PauseManager::OnOpenFormationUI(int playerId) {
    buttonSound();
    IngameFormation::formationChangeRequestID = playerId;
    show(formationPlane, true);
}

void PauseManager::OnCloseFormationUI() {
    buttonSound();
    show(formationPlane, false);
}

GoalReplays* PauseManager::replays() const {
    return componentOf<GoalReplays>(GameObject::findWithTag(tags::GameController));
}

void PauseManager::update() {
    if (use3DButtons) step3DButtons();
    if (match().gameIsFinished && !whistleSeen_) {
        whistleSeen_ = true;
        show(formationPlane, false);  // nothing is left to choose it for
    }
    bool back = Input::getKeyUp(Key::Escape);
    bool formationOpen = formationPlane && formationPlane->activeSelf();
    GoalReplays* shown = back ? replays() : nullptr;
    if (back && formationOpen) {
        OnCloseFormationUI();  // the topmost panel closes first
    } else if (back && currentPage == Page::PAUSE) {
        UnPauseGame();
    } else if (shown && shown->playing()) {
        shown->StopReplays();  // the replays close, back to the result panel
    } else if (back && match().gameIsFinished && currentPage == Page::PLAY) {
        OnMenuUI();  // the result panel's way back
    } else if (Input::getKeyDown(Key::P) || back) {
        toggle();
    }
    if (Input::getKeyDown(Key::R)) reload();
}

void PauseManager::step3DButtons() {
    if (!Input::pointerDown()) return;
    auto hit = raycastAtScreenPoint(Input::pointerPosition());
    if (!hit) return;
    const std::string& name = hit->gameObject->name;
    if (name == "PauseBtn" || name == "ResumeBtn")
        toggle();
    else if (name == "RestartBtn")
        UnPauseGame(), reload();
    else if (name == "MenuBtn")
        UnPauseGame(), Scenes::load(scenes::Menu);
    else if (name == "ContinueTournamentBtn")
        UnPauseGame(), Scenes::load(scenes::Tournament);
    else if (name == "P1-newFormationButton")
        IngameFormation::formationChangeRequestID = 1, show(formationPlane, true);
    else if (name == "P2-newFormationButton")
        IngameFormation::formationChangeRequestID = 2, show(formationPlane, true);
    else if (name == "BtnDone")
        show(formationPlane, false);
}

void PauseManager::publishState(PublishedState& s) const {
    s.set("isPaused", isPaused);
    s.set("currentPage", currentPage == Page::PAUSE ? "PAUSE" : "PLAY");
    s.set("formationChangeRequestID", IngameFormation::formationChangeRequestID);
}

}  // namespace game
