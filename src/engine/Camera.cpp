#include "engine/Camera.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

float CameraView::effectiveSize(int screenW, int screenH) const {
    if (screenW <= 0 || screenH <= 0) return size;
    float aspect = static_cast<float>(screenW) / static_cast<float>(screenH);
    return aspect >= kReferenceAspect ? size : size * kReferenceAspect / aspect;
}

float CameraView::unitsPerPixel(int screenW, int screenH) const {
    return screenH > 0 ? 2.0f * effectiveSize(screenW, screenH) / static_cast<float>(screenH) : 0;
}

Vec3 CameraView::screenToWorld(Vec2 screen, float depth, int screenW, int screenH) const {
    float k = unitsPerPixel(screenW, screenH);
    return {position.x + (screen.x - screenW * 0.5f) * k,
            position.y - (screen.y - screenH * 0.5f) * k, position.z + depth};
}

Vec2 CameraView::worldToScreen(Vec3 world, int screenW, int screenH) const {
    float k = unitsPerPixel(screenW, screenH);
    if (k <= 0) return {};
    return {screenW * 0.5f + (world.x - position.x) / k,
            screenH * 0.5f - (world.y - position.y) / k};
}

CameraView Camera::view() const {
    return {transform().position(), orthographicSize};
}

Vec3 Camera::screenToWorld(Vec2 screen, float depth) const {
    return view().screenToWorld(screen, depth, Screen::width(), Screen::height());
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    return view().worldToScreen(world, Screen::width(), Screen::height());
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    return {screenToWorld(screen, 0), {0, 0, 1}};
}

namespace {
// Live cameras in the order they came alive; asked for every frame, so kept at hand.
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::onEnable() {
    liveCameras().push_back(this);
}
void Camera::onDisable() {
    std::erase(liveCameras(), this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : liveCameras()) {
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

CameraView Camera::mainView() {
    Camera* c = main();
    return c ? c->view() : CameraView{};
}

std::optional<RaycastHit> raycastAtScreenPoint(Vec2 screen) {
    Vec3 world = Camera::mainView().screenToWorld(screen, 0, Screen::width(), Screen::height());
    return Physics::raycast(Ray{world, {0, 0, 1}}, std::numeric_limits<float>::infinity(), false);
}

float Screen::topStrip() {
    return Engine::current().bannerStrips().x * density() / RectTransform::canvasScale();
}
float Screen::bottomStrip() {
    return Engine::current().bannerStrips().y * density() / RectTransform::canvasScale();
}
void Screen::setStrips(float top, float bottom) {
    Engine::current().setBannerStrips({std::max(0.0f, top), std::max(0.0f, bottom)});
}
Edges Screen::safeInsets() {
    return Engine::current().safeInsets();
}

float Screen::density() {
    return Engine::current().displayDensity();
}

int Screen::width() {
    return Engine::current().screenWidth();
}
int Screen::height() {
    return Engine::current().screenHeight();
}

}  // namespace engine
