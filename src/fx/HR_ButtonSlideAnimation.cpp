#include "fx/HR_ButtonSlideAnimation.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "shell/PlaySettings.h"

namespace game {

using namespace engine;

namespace {
constexpr float kOffsetX = 1300, kOffsetY = 500;
constexpr float kSpeed = 4000;  // reference pixels per real second
}  // namespace

void HR_ButtonSlideAnimation::awake() {
    getRect = gameObject().getComponent<RectTransform>();
    if (getRect) originalPosition = getRect->anchoredPosition;
    applyOffset();
}

void HR_ButtonSlideAnimation::applyOffset() {
    if (!getRect || motionReduced()) return;  // with motion reduced it stands where it rests
    auto& p = getRect->anchoredPosition;
    switch (slideFrom) {
        case SlideFrom::Left:
            p = Vec2{-kOffsetX, originalPosition.y};
            break;
        case SlideFrom::Right:
            p = Vec2{kOffsetX, originalPosition.y};
            break;
        case SlideFrom::Top:
            p = Vec2{originalPosition.x, kOffsetY};
            break;
        case SlideFrom::Bottom:
            p = Vec2{originalPosition.x, -kOffsetY};
            break;
    }
}

void HR_ButtonSlideAnimation::onEnable() {
    if (!actWhenEnabled) return;
    applyOffset();
    actNow = true;
    endedAnimation = false;
}

void HR_ButtonSlideAnimation::update() {
    if (!actNow || endedAnimation || !getRect) return;
    auto& p = getRect->anchoredPosition;
    if (motionReduced()) p = originalPosition;
    Vec3 next = Vec3::moveTowards(Vec3{p, 0}, Vec3{originalPosition, 0},
                                  Time::unscaledDeltaTime() * kSpeed);
    p = next.xy();
    if (Vec2::distance(p, originalPosition) < 0.05f) {
        p = originalPosition;
        // Home: the slide has ended, and only being enabled again (with actWhenEnabled)
        // starts it anew; Animate() alone does not, while it has ended.
        endedAnimation = true;
        actNow = false;
    }
}

}  // namespace game
