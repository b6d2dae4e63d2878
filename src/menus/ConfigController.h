#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"

namespace game {

// Match setup: each side's team and formation, and for two players the duration and the
// field; start writes the match keys and opens the mode's next scene.
class OnlineSetup;

class ConfigController : public engine::Component {
  public:
    int isTournamentMode = 0;
    engine::Button* startButton = nullptr;
    engine::GameObject* p1TeamSel = nullptr;
    engine::Vec2 p1AloneAt{0, 150};  // where side 1's group stands when no second human plays
    engine::GameObject* p1FormationSel = nullptr;
    engine::Text* p1LabelText = nullptr;
    engine::GameObject* p2TeamSel = nullptr;
    engine::GameObject* p2FormationSel = nullptr;
    engine::GameObject* timeSel = nullptr;
    engine::GameObject* fieldSel = nullptr;
    int barScaleDivider = 10;
    std::vector<engine::TextureRef> availableTeams;
    std::vector<std::string> availableFormations;
    std::vector<std::string> availableTimes;
    std::vector<engine::TextureRef> availableFields;
    engine::Image* fieldIcon = nullptr;
    int selectedFieldIndex = 0;
    engine::Image* p1Team = nullptr;
    engine::Image* p2Team = nullptr;
    // Each team's name, in team-id order, shown under its flag.
    std::vector<std::string> availableTeamNames;
    // What each team costs in the shop: a locked team's ribbon says it.
    std::vector<int> availableTeamPrices;
    engine::Text* p1TeamName = nullptr;
    engine::Text* p2TeamName = nullptr;
    engine::GameObject* p1TeamLock = nullptr;
    engine::GameObject* p2TeamLock = nullptr;
    engine::GameObject* p1FormationLock = nullptr;
    engine::GameObject* p2FormationLock = nullptr;
    engine::Image *p1PowerBar = nullptr, *p1TimeBar = nullptr, *p1AimBar = nullptr;
    engine::Image *p2PowerBar = nullptr, *p2TimeBar = nullptr, *p2AimBar = nullptr;
    engine::Text* p1FormationLabel = nullptr;
    engine::Text* p2FormationLabel = nullptr;
    engine::Text* gameTimeLabel = nullptr;
    // The CPU's level, where a CPU plays: its block and each level's tick.
    engine::GameObject* cpuLevelSel = nullptr;
    std::vector<engine::GameObject*> cpuLevelTicks;
    int cpuLevel = 1;
    int p1FormationCounter = 0, p1TeamCounter = 0, p2FormationCounter = 0, p2TeamCounter = 0,
        timeCounter = 0;

    OnlineSetup* online = nullptr;  // two players: the online panel, whose back key it takes

    // Called with each shown formation, so the scene can redraw its shape.
    std::function<void(int side, int formation)> onFormationShown;

    void awake() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void ButtonBack();
    void ButtonStartGame();
    void ButtonFieldNext();
    void ButtonFieldPrevious();
    void ButtonDurationNext();
    void ButtonDurationPrevious();
    void ButtonP1TeamNext();
    void ButtonP1TeamPrevious();
    void ButtonP1FormationNext();
    void ButtonP1FormationPrevious();
    void ButtonP2TeamNext();
    void ButtonP2TeamPrevious();
    void ButtonP2FormationNext();
    void ButtonP2FormationPrevious();
    void SetCpuLevel(int level);

    void fixCounterLengths();
    void checkTeamLockState(engine::GameObject* teamLock, int teamCounter);
    // A team the player may pick: open from the start or bought.
    bool teamOpen(int team) const;
    // The first open team after `team`, wrapping; `team` itself when no other is open.
    int nextOpenTeam(int team) const;
    void checkFormationLockState(engine::GameObject* formationLock, int formationCounter);
    static void showWhereToGet(engine::GameObject* lock, int price);

  private:
    void buttonSound();
    void fillBars(int team, engine::Image* power, engine::Image* time, engine::Image* aim);
    void showField();
    void showTime();
    void showCpuLevel();
    void showTeam(int side);
    void showFormation(int side);
    void showFormationAndLock(int side);
    template <class Refresh>
    void step(int& counter, int delta, Refresh refresh);
};

}  // namespace game
