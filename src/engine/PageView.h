#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// Pages of an interface element, one shown at a time: turned by its buttons, by a swipe
// across the element, or by the mouse wheel over it. The new page slides in.
class PageView : public Component {
  public:
    std::vector<GameObject*> pages;
    float swipeDistance = 120;  // reference pixels a swipe must cover
    std::function<void(int page)> onPageShown;

    int page() const { return page_; }
    void show(int page);
    void next() { show(page_ + 1); }
    void previous() { show(page_ - 1); }

    void start() override;
    void update() override;
    void publishState(PublishedState& state) const override;

  private:
    bool pointerInside() const;
    int page_ = 0;
    bool pressedInside_ = false;
    Vec2 pressedAt_{};
    float slide_ = 0;  // left of the slide in, 1 to 0
    float slideFrom_ = 0;
};

}  // namespace engine
