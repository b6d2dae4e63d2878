#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UiElements.h"

namespace game {

// The in-match formation panel: five formation buttons, a tick on the requesting side's
// formation, and the choice saved at once for the next reset after a goal.
class IngameFormation : public engine::Component {
  public:
    static inline int formationChangeRequestID = 0;

    std::vector<engine::GameObject*> availableFormationButtons;  // button i: formation i
    engine::GameObject* tickGo = nullptr;
    int player1Formation = 0, player2Formation = 0;
    bool use3DButtons = true;
    engine::Text* requestByLabelUI = nullptr;

    void onEnable() override;
    void update() override;

    void FetchFormations();
    void OnFormationButton(int id);
    void saveNewFormationSetting(int newFormationID);
    void MoveTickToUI(engine::GameObject& target);
    void moveTickToPosition(engine::Vec3 newPos);

  private:
    void putTickOn(int button);
    void step3DButtons();
};

}  // namespace game
