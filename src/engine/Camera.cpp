/*
 * Converts between screen pixels and the world's x-y plane for an orthographic view, and finds
 * what a tap touches. Both directions use the same framed part of the screen and the same units
 * per pixel, so they undo each other. Live cameras sit in one shared list kept by enabling and
 * disabling, and the main one is picked from it anew at each call. The Screen functions pass
 * through to the display service.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Density.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Services.h"

namespace engine {

namespace {
// The part of the screen the view is framed in, never less than a pixel each way.
Rect framed(const Edges& insets, int screenW, int screenH) {
    float w = std::max(1.0f, static_cast<float>(screenW) - insets.left - insets.right);
    float h = std::max(1.0f, static_cast<float>(screenH) - insets.top - insets.bottom);
    return {insets.left, insets.top, w, h};
}
}  // namespace

float CameraView::effectiveSize(int screenW, int screenH) const {
    if (screenW <= 0 || screenH <= 0) return size;
    Rect f = framed(insets, screenW, screenH);
    float aspect = f.w / f.h;
    // Below 16:9 the height grows so that the width stays. At 1080 by 1920 without insets the
    // aspect is 0.5625, so size 5 becomes 15.8, and half the width is 15.8 x 0.5625 = 8.89, the
    // same as 5 x 16/9.
    return aspect >= kReferenceAspect ? size : size * kReferenceAspect / aspect;
}

float CameraView::unitsPerPixel(int screenW, int screenH) const {
    if (screenH <= 0) return 0;
    return 2.0f * effectiveSize(screenW, screenH) / framed(insets, screenW, screenH).h;
}

Vec3 CameraView::screenToWorld(Vec2 screen, float depth, int screenW, int screenH) const {
    float k = unitsPerPixel(screenW, screenH);
    Vec2 c = framed(insets, screenW, screenH).centre();
    // Screen y grows downwards and world y upwards, hence the minus.
    return {position.x + (screen.x - c.x) * k, position.y - (screen.y - c.y) * k,
            position.z + depth};
}

Vec2 CameraView::worldToScreen(Vec3 world, int screenW, int screenH) const {
    float k = unitsPerPixel(screenW, screenH);
    // The scale is 0 for a screen without height; dividing by it would give no usable point.
    if (k <= 0) return {};
    Vec2 c = framed(insets, screenW, screenH).centre();
    return {c.x + (world.x - position.x) / k, c.y - (world.y - position.y) / k};
}

CameraView Camera::view() const {
    return {transform().position(), orthographicSize, screenInsets};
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
    CameraView view = Camera::mainView();
    const int w = Screen::width(), h = Screen::height();
    Vec3 world = view.screenToWorld(screen, 0, w, h);
    // The ray starts at the camera's own z, so what lies behind the camera is not hit.
    if (auto hit =
            Physics::raycast(Ray{world, {0, 0, 1}}, std::numeric_limits<float>::infinity(), false))
        return hit;
    // The reach goes from dp to pixels to world units: at density 2 on a 1920 by 1080 screen with
    // size 5, 48 dp are 96 pixels, or about 0.89 units.
    auto near = Physics::fingerTarget({world.x, world.y},
                                      kFingerDp * Screen::density() * view.unitsPerPixel(w, h));
    // Measured along z from the view, as for the straight ray above.
    if (near) near->distance = near->point.z - world.z;
    return near;
}

float Screen::topStrip() {
    // The strips are kept in dp, x for the top and y for the bottom: density makes them screen
    // pixels, the canvas scale reference pixels.
    return services().display.bannerStrips().x * density() / RectTransform::canvasScale();
}
float Screen::bottomStrip() {
    return services().display.bannerStrips().y * density() / RectTransform::canvasScale();
}
void Screen::setStrips(float top, float bottom) {
    services().display.setBannerStrips({std::max(0.0f, top), std::max(0.0f, bottom)});
}
Edges Screen::safeInsets() {
    return services().display.safeInsets();
}

float Screen::density() {
    return services().display.density();
}

int Screen::width() {
    return services().display.width();
}
int Screen::height() {
    return services().display.height();
}

}  // namespace engine
