#pragma once

#include "engine/Component.h"
#include "engine/UiElements.h"

namespace game {

// The loading screen: fills its bar over five to seven seconds, asks for the app-open
// advert, and then opens the scene that follows it in the scene list.
class Preloader : public engine::Component {
  public:
    engine::Image* foreground = nullptr;
    engine::Text* percentageText = nullptr;
    float lerpAmount = 0;

    void start() override;
    void publishState(engine::PublishedState& state) const override;

    void StartGameNow();
    engine::Sequence Loadad(float seconds);
    engine::Sequence LoadScenenow();
    void StartCalledafterad();
};

}  // namespace game
