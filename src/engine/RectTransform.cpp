#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Density.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/UiElements.h"
#include "engine/UiSystem.h"

namespace engine {

namespace {
constexpr float kReferenceWidth = 1920;
constexpr float kReferenceHeight = 1080;
// The standard button's side in reference pixels, made a finger's size where it can be.
constexpr float kButtonSide = 110;
}  // namespace

float RectTransform::canvasScale() {
    // The reference screen fits inside the safe insets. The strips count as reference pixels
    // too, so a 50 px banner strip and a 50 px element are the same height on screen.
    Edges safe = Screen::safeInsets();
    float width = Screen::width() - safe.left - safe.right;
    float height = Screen::height() - safe.top - safe.bottom;
    // The banners' strips are the ad networks' size in dp, whatever the scale.
    float density = Screen::density();
    Vec2 stripsDp = services().display.bannerStrips();
    height = std::max(1.0f, height - (stripsDp.x + stripsDp.y) * density);
    float fit = std::min(width / kReferenceWidth, height / kReferenceHeight);
    // On a dense phone the reference screen fits with room to spare but its buttons are too
    // small for a finger: there the scale comes from the density and the canvas shrinks.
    float finger = density * kFingerDp / kButtonSide;
    float roomiest = std::min(width / kLeastRoom.x, height / kLeastRoom.y);
    return std::max(fit, std::min(finger, roomiest));
}

RectTransform::Layout RectTransform::layout() const {
    float s = canvasScale();
    Layout screen{0, 0, Screen::width() / s, Screen::height() / s, 1};
    const Transform* up = transform().parent();
    if (auto* canvas = gameObject().getComponent<Canvas>()) {
        if (canvas->area == Canvas::Area::Whole) return screen;
        Edges safe = Screen::safeInsets();
        Layout inside{safe.left / s, safe.bottom / s, screen.w - (safe.left + safe.right) / s,
                      screen.h - (safe.top + safe.bottom) / s, 1};
        if (canvas->area == Canvas::Area::Safe) return inside;
        float bottom = Screen::bottomStrip(), top = Screen::topStrip();
        return {inside.x, inside.y + bottom, inside.w, inside.h - top - bottom, 1};
    }
    Layout parent = screen;
    if (up)
        if (auto* rt = up->gameObject().getComponent<RectTransform>()) parent = rt->layout();
    if (coversScreen) return {screen.x, screen.y, screen.w, screen.h, parent.scale};

    float k = parent.scale;
    if (inDp) k *= Screen::density() / canvasScale();
    Vec2 anchorMin = this->anchorMin, anchorMax = this->anchorMax, pivot = this->pivot;
    Vec2 anchoredPosition = this->anchoredPosition, sizeDelta = this->sizeDelta;
    float ax0 = parent.x + anchorMin.x * parent.w, ax1 = parent.x + anchorMax.x * parent.w;
    float ay0 = parent.y + anchorMin.y * parent.h, ay1 = parent.y + anchorMax.y * parent.h;
    float w = (ax1 - ax0) + sizeDelta.x * k;
    float h = (ay1 - ay0) + sizeDelta.y * k;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * k;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * k;
    Vec3 ls = transform().localScale();
    float own = std::fabs(ls.x);
    float ownY = std::fabs(ls.y);
    w *= own;
    h *= ownY;
    return {px - pivot.x * w, py - pivot.y * h, w, h, k * own};
}

float RectTransform::pixelsPerUnit() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rt = t->gameObject().getComponent<RectTransform>(); rt && rt->inDp)
            return Screen::density();
    return canvasScale();
}

Rect RectTransform::screenRect() const {
    Layout l = layout();
    float s = canvasScale();
    return {l.x * s, Screen::height() - (l.y + l.h) * s, l.w * s, l.h * s};
}

}  // namespace engine
