#pragma once

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"
#include "match/Achievements.h"

namespace game {

// The run-wide announcement of an earned achievement: it slides down under the top row at the
// next calm moment (no finger on the screen, no flick playing out, no advert and no panel
// open) and stands a few seconds. It also earns, as each scene begins, what the record alone
// now reaches (leagues, formations, teams, free coins).
class AchievementToast : public engine::Component {
  public:
    static AchievementToast* Instance;
    static constexpr double standSeconds = 3.2, slideSeconds = 0.3;  // real seconds
    static constexpr double kickOffSeconds = 6;  // of a match's start, never calm

    engine::GameObject* toastPanel = nullptr;
    engine::Image* toastIcon = nullptr;
    engine::Text* toastName = nullptr;
    engine::Text* toastLine = nullptr;
    std::function<engine::TextureRef(int index)> iconFor;  // an earned medal, by index
    engine::Vec2 restingAt{};                              // where the panel stands, as laid out
    engine::Vec2 restingInMatchAt{};  // and in a match, below the clock's and the turn's plates

    void awake() override;
    void onDestroy() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    // Whether a toast may come now.
    static bool calm();

  private:
    void show(Achievement a);
    void place(double now);
    std::optional<Achievement> showing_;
    double shownAt_ = 0, calmCheckedAt_ = -1, sceneBeganAt_ = 0;
    uint64_t checkedScene_ = 0;
};

}  // namespace game
