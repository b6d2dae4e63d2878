#pragma once

#include <optional>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UiElements.h"
#include "shell/Match.h"

namespace game {

// The penalty series: the kick counter, each side's results and lights, which goal trigger is
// live, and the end after ten kicks. On the director's object in the penalty scene.
class PenaltyController : public engine::Component {
  public:
    std::vector<engine::Image*> player1Lights, player2Lights;
    engine::GameObject* playerGoalTrigger = nullptr;
    engine::GameObject* opponentGoalTrigger = nullptr;
    engine::Color inactiveColor{1, 1, 1, 0.35f};
    engine::Color scoreColor{0, 1, 0, 1};
    engine::Color missColor{1, 0, 0, 1};

    void awake() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    engine::Sequence updateResultArray(std::string player, int result);

  private:
    void paint(const std::vector<int>& results, const std::vector<engine::Image*>& lights) const;

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

// On each side's unit in the penalty scene: the CPU's keeper sways by itself, the human's
// follows the finger along the goal line.
class GoalKeeperController : public engine::Component {
  public:
    bool isGoalkeeper = false;
    float moveSpeed = 1.2f;
    bool canMove = false;
    float startDelay = 3;
    bool showOnceFlag = false;
    engine::GameObject* penaltyHelperArrow = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    // The CPU keeper's next y: across the line y = 0 from where it stands, up to 4 away.
    static float getNewDestination(float fromY, float draw);

  private:
    engine::Sequence startSequence_();
    engine::Sequence moveGoalkeeper();
    engine::Sequence dragGK();
    void manualGoalkeeper();
    void checkIsGoalKeeper();

    bool dragging_ = false;  // one drag sequence at a time, however often the keeper is tapped
    std::optional<engine::Vec3> lastDragLogged_;

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

}  // namespace game
