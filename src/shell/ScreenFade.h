#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/UiElements.h"

namespace game {

// The veil between scenes: each scene fades in as it begins, and a screen fades out while
// the wait it keeps before the next scene runs (half a second in the menu, a second in the
// shops), so that a press that leads on is answered at once. Real time: a paused match's way
// out fades too. One instance lives for the whole run.
class ScreenFade : public engine::Component {
  public:
    static ScreenFade* Instance;
    static constexpr double fadeInSeconds = 0.25;
    static constexpr float darkest = 0.85f;      // how dark the way out gets
    static constexpr float arrivalAlpha = 0.6f;  // a scene reached at once fades in from here

    engine::Image* veil = nullptr;  // covers the screen, takes no press

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The way out has begun: the next scene loads in `seconds`.
    static void leaving(double seconds);

  private:
    void show(float alpha);
    uint64_t scene_ = 0;
    double sceneStart_ = 0, leaveStart_ = -1, leaveSeconds_ = 0;
    float startAlpha_ = 0;
};

}  // namespace game
