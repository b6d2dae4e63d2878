#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

// An orthographic view of the x-y plane looking along +z. The view keeps its width fixed at
// and below 16:9, so the whole pitch stays visible on narrow screens.
struct CameraView {
    Vec3 position{0, 0, -10};
    float size = 5;  // half the framed height at 16:9 and wider
    // Screen pixels at each edge the view is framed clear of: the size and the position apply
    // to the rest of the screen. Drawing is not clipped to it.
    Edges insets{};

    static constexpr float kReferenceAspect = 16.0f / 9.0f;

    float effectiveSize(int screenW, int screenH) const;
    float unitsPerPixel(int screenW, int screenH) const;
    Vec3 screenToWorld(Vec2 screen, float depth, int screenW, int screenH) const;
    Vec2 worldToScreen(Vec3 world, int screenW, int screenH) const;
};

class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color backgroundColor = Color::rgb8(24, 36, 28);
    // What the view keeps clear of at the screen's edges (CameraView::insets).
    Edges screenInsets{};

    CameraView view() const;
    // Screen pixels have their origin at the top left; depth is the distance along the view.
    Vec3 screenToWorld(Vec2 screen, float depth = 0) const;
    Vec2 worldToScreen(Vec3 world) const;
    Ray screenPointToRay(Vec2 screen) const;

    // The first live camera tagged "MainCamera", else the first live camera; null if none.
    static Camera* main();

    void onEnable() override;
    void onDisable() override;
    // The main camera's view, or a default one while a scene has no camera.
    static CameraView mainView();
};

// What a tap at a screen point touches: the collider under it seen through the main camera
// (or the default view while the scene has none), else the nearest thing that takes a finger
// within a finger's reach (Physics::fingerTarget). Triggers are zones, not things: a tap goes
// through them, so a unit standing in its goal's trigger can still be picked up.
std::optional<RaycastHit> raycastAtScreenPoint(Vec2 screen);

struct Screen {
    static int width();
    static int height();
    // Strips along the top and bottom edges that banners take, in reference pixels (see
    // RectTransform): the game's canvases lay out in what is left. They are set in dp, as an
    // ad network sizes its banners.
    static float topStrip();
    static float bottomStrip();
    static void setStrips(float topDp, float bottomDp);
    // The platform's safe insets in screen pixels: every canvas but the whole-screen ones lays
    // out inside them, the strips too.
    static Edges safeInsets();
    // Screen pixels per density-independent pixel (Engine::displayDensity).
    static float density();
};

}  // namespace engine
