#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UiElements.h"

namespace engine {

namespace {
constexpr float kReferenceWidth = 1920;
constexpr float kReferenceHeight = 1080;
}  // namespace

float RectTransform::canvasScale() {
    return std::min(Screen::width() / kReferenceWidth, Screen::height() / kReferenceHeight);
}

RectTransform::Layout RectTransform::layout() const {
    float s = canvasScale();
    Layout parent{0, 0, Screen::width() / s, Screen::height() / s, 1};
    const Transform* up = transform().parent();
    if (up && !gameObject().getComponent<Canvas>()) {
        if (auto* rt = up->gameObject().getComponent<RectTransform>()) parent = rt->layout();
    }
    if (gameObject().getComponent<Canvas>()) return parent;  // a canvas covers the screen

    float k = parent.scale;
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

Rect RectTransform::screenRect() const {
    Layout l = layout();
    float s = canvasScale();
    return {l.x * s, Screen::height() - (l.y + l.h) * s, l.w * s, l.h * s};
}

}  // namespace engine
