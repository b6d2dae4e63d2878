/*
 * Drives a veil's alpha from real time. leaving() only stamps a start and a length; each update()
 * then either darkens towards the coming load or clears after a scene change, and show() applies
 * the result. A new scene serial is what ends the way out.
 */
#include "shell/ScreenFade.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"

namespace game {

using namespace engine;

ScreenFade* ScreenFade::Instance = nullptr;

void ScreenFade::awake() {
    GameObject::keepAcrossLoads(gameObject());
    if (Instance && Instance != this) {
        GameObject::destroy(gameObject());
        return;
    }
    Instance = this;
    show(0);
}

void ScreenFade::onDestroy() {
    // A duplicate that awake() turned away is destroyed too, and must not clear the first one's
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void ScreenFade::leaving(double seconds) {
    if (!Instance) return;
    Instance->leaveStart_ = Time::realtimeSinceStartup();
    // The floor keeps update() from dividing by zero.
    Instance->leaveSeconds_ = std::max(0.05, seconds);
}

void ScreenFade::show(float alpha) {
    if (!veil) return;
    veil->color.a = alpha;
    bool shown = alpha > 0.001f;
    if (veil->gameObject().activeSelf() != shown) veil->gameObject().setActive(shown);
}

void ScreenFade::update() {
    double now = Time::realtimeSinceStartup();
    if (uint64_t scene = Scenes::sceneSerial(); scene != scene_) {
        // A new scene fades in from however dark the way out had got.
        scene_ = scene;
        sceneStart_ = now;
        float dark = veil && veil->gameObject().activeSelf() ? veil->color.a : 0;
        // Left at 0.85, the veil clears from 0.85; with no way out before it, from 0.6.
        startAlpha_ = std::max(dark, arrivalAlpha);
        leaveStart_ = -1;
    }
    if (leaveStart_ >= 0) {
        double k = std::clamp((now - leaveStart_) / leaveSeconds_, 0.0, 1.0);
        return show(darkest * static_cast<float>(k));
    }
    double k = std::clamp((now - sceneStart_) / fadeInSeconds, 0.0, 1.0);
    show(startAlpha_ * static_cast<float>(1 - k));
}

}  // namespace game
