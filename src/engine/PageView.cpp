/*
 * Shows one GameObject of `pages` and deactivates the others; start(), swipes and the wheel all go
 * through show(). Each frame update() reads the pointer, then moves the shown page along the slide
 * that show() armed in slide_ and slideFrom_.
 */
#include "engine/PageView.h"

#include <algorithm>
#include <string>

#include "engine/Input.h"
#include "engine/PublishedState.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kSlideOffset = 400;  // reference pixels the new page comes from
}  // namespace

void PageView::start() {
    show(page_);
    // A show() made before start() may have armed a slide; clearing it lets the first page appear
    // without motion.
    slide_ = 0;
}

void PageView::show(int page) {
    if (pages.empty()) return;
    int last = static_cast<int>(pages.size()) - 1;
    int target = std::clamp(page, 0, last);
    // Asked for the page it shows (past the last, say), a slide under way goes on to its end.
    if (target != page_) {
        slideFrom_ = target > page_ ? kSlideOffset : -kSlideOffset;
        slide_ = 1;
    }
    page_ = target;
    for (int i = 0; i <= last; ++i)
        if (GameObject* p = pages[static_cast<size_t>(i)]) p->setActive(i == page_);
    // Runs even when the page did not change, as after next() on the last page.
    if (onPageShown) onPageShown(page_);
}

bool PageView::pointerInside() const {
    auto* rt = gameObject().getComponent<RectTransform>();
    return rt && rt->screenRect().contains(Input::pointerPosition());
}

void PageView::update() {
    if (Input::pointerDown()) {
        pressedInside_ = pointerInside();
        pressedAt_ = Input::pointerPosition();
    }
    if (Input::pointerUp() && pressedInside_) {
        pressedInside_ = false;
        // Screen pixels become reference pixels: a drag of -300 at scale 2 is -150, past the
        // default 120, so the next page comes.
        float dx = (Input::pointerPosition().x - pressedAt_.x) / RectTransform::canvasScale();
        if (dx <= -swipeDistance) next();
        if (dx >= swipeDistance) previous();
    }
    if (Input::wheel() != 0 && pointerInside()) Input::wheel() < 0 ? next() : previous();

    if (slide_ > 0 && page_ < static_cast<int>(pages.size()) && pages[static_cast<size_t>(page_)]) {
        slide_ = std::max(0.0f, slide_ - Time::unscaledDeltaTime() / kSlideSeconds);
        // Squaring makes the slide start fast and settle: halfway, 0.25 * 400 = 100 pixels remain.
        float eased = slide_ * slide_;
        if (auto* rt = pages[static_cast<size_t>(page_)]->getComponent<RectTransform>())
            rt->anchoredPosition = Vec2{slideFrom_ * eased, rt->anchoredPosition->y};
    }
}

void PageView::publishState(PublishedState& s) const {
    s.set("page", page_);
    s.set("pages", static_cast<int>(pages.size()));
}

}  // namespace engine
