#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace game {

// Slides an interface element in from off-screen to where it was laid out, in real time, so
// it also arrives while the game is paused.
class HR_ButtonSlideAnimation : public engine::Component {
  public:
    enum class SlideFrom { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    SlideFrom slideFrom = SlideFrom::Left;
    bool actWhenEnabled = false;
    engine::RectTransform* getRect = nullptr;
    engine::Vec2 originalPosition{};
    bool actNow = false;
    bool endedAnimation = false;

    void awake() override;
    void onEnable() override;
    void update() override;
    // Starts the slide from wherever the element stands now.
    void Animate() { actNow = true; }

  private:
    void applyOffset();
};

}  // namespace game
