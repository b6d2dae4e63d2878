#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace game {

// Dresses the pitch at the start of a match: its material, the goal posts' texture and the
// camera's colour, by the chosen field, or a random one in a tournament.
class SoccerFieldBgController : public engine::Component {
  public:
    std::vector<engine::MaterialRef> availableFields;
    std::vector<engine::TextureRef> poleMeterial;
    engine::MaterialRef poles;
    engine::Camera* MainCam = nullptr;
    std::vector<engine::Color> camerasolidcolors;
    int selectedFieldId = 0, randomFieldId = 0, finalFieldId = 0;

    void start() override;
    void publishState(engine::PublishedState& state) const override;
    void ApplyField(int fieldId);
};

}  // namespace game
