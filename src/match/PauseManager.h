#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiElements.h"
#include "shell/Match.h"

namespace game {

class GoalReplays;

// The in-match buttons: pause and resume, restart, leave for the menu or the tournament, and
// open or close the formation panel. Pausing stops game time and mutes every sound; the
// match's load and resuming give the sound back as the player's sound setting says.
class PauseManager : public engine::Component {
  public:
    enum class Page { PLAY = 0, PAUSE = 1 };

    bool isPaused = false;
    float savedTimeScale = 1;
    engine::GameObject* pausePlane = nullptr;
    engine::GameObject* formationPlane = nullptr;
    Page currentPage = Page::PLAY;
    bool use3DButtons = false;
    // Online, leaving is asked twice: the Menu button's caption and the panel's note say so.
    engine::Text* menuCaption = nullptr;
    engine::Text* onlineNote = nullptr;

    void awake() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;
    void onApplicationPause(bool paused) override;

    void PauseGame();
    void UnPauseGame();
    void OnPauseToggleUI();
    void OnResumeUI();
    void OnRestartUI();
    void OnMenuUI();
    void OnContinueTournamentUI();
    void OnOpenFormationUI(int playerId);
    void OnCloseFormationUI();

  private:
    void toggle();
    void pause();
    void buttonSound();
    void reload();
    void step3DButtons();
    void show(engine::GameObject* plane, bool visible);
    GoalReplays* replays() const;

    bool whistleSeen_ = false;
    bool leaveAsked_ = false;  // online: the first press of Menu

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

}  // namespace game
