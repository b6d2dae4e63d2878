/*
 * Gathers what the framing depends on, returns if nothing differs from last time, and otherwise
 * searches for a top inset and writes it to the camera. The search works on a copy of the camera's
 * view, projecting the pitch to pixels for each trial inset.
 */
#include "content/ui/PitchFrame.h"

#include <algorithm>

#include "engine/Tracked.h"

namespace content {

using namespace engine;

namespace {

// The comparisons are strict, so rectangles exactly `gap` apart count as clear.
bool overlaps(const Rect& a, const Rect& b, float gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap &&
           b.y < a.y + a.h + gap;
}

Rect onScreen(const CameraView& view, int width, int height, Vec2 lo, Vec2 hi) {
    Vec2 a = view.worldToScreen({lo.x, hi.y, 0}, width, height);
    Vec2 b = view.worldToScreen({hi.x, lo.y, 0}, width, height);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace

float PitchFrame::topInset(CameraView view, int width, int height, Vec2 lo, Vec2 hi,
                           const std::vector<Rect>& clear, float gap) {
    auto clearAt = [&](float top) {
        view.insets = Edges{0, top, 0, 0};
        Rect pitch = onScreen(view, width, height, lo, hi);
        return std::none_of(clear.begin(), clear.end(),
                            [&](const Rect& r) { return overlaps(pitch, r, gap); });
    };
    if (clearAt(0)) return 0;
    // Framing lower first moves the pitch down, then shrinks it toward the screen's foot: once
    // clear it stays clear, so the least inset is found by halving.
    float blocked = 0, clearFrom = height * 0.5f;
    // At height 1080 the bracket starts 540 wide and is under a quarter pixel after 12 halvings.
    // The upper end is returned because it is the clear one; if no trial is clear it stays at half
    // the height.
    for (int i = 0; i < 24 && clearFrom - blocked > 0.25f; ++i) {
        float mid = (blocked + clearFrom) * 0.5f;
        (clearAt(mid) ? clearFrom : blocked) = mid;
    }
    return clearFrom;
}

void PitchFrame::frame() {
    if (!camera) return;
    CameraView view = camera->view();
    // The insets are left out of the comparison, since this method writes them itself.
    Inputs now{Screen::width(), Screen::height(), Screen::density(),
               view.position,   view.size,        LayoutEdits::count};
    if (framed_ && now == last_) return;
    std::vector<Rect> clear;
    for (RectTransform* r : clearOf)
        if (r) clear.push_back(r->screenRect());
    view.insets = {};
    float top =
        topInset(view, now.width, now.height, pitchMin, pitchMax, clear, kGapDp * now.density);
    camera->screenInsets = Edges{0, top, 0, 0};
    last_ = now;
    framed_ = true;
}

}  // namespace content
