#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tracked.h"

namespace engine {

// A rectangle on screen: x, y of the top left corner, width and height, in pixels.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Where a user-interface element sits, relative to its parent element (or the whole screen
// under a canvas). Units are pixels of a 1920x1080 reference screen, scaled to the real one;
// y grows upwards and anchors (0, 0) are the parent's bottom left corner.
class RectTransform : public Component {
  public:
    LayoutSetting<Vec2> anchorMin{Vec2{0.5f, 0.5f}};
    LayoutSetting<Vec2> anchorMax{Vec2{0.5f, 0.5f}};
    LayoutSetting<Vec2> pivot{Vec2{0.5f, 0.5f}};
    LayoutSetting<Vec2> anchoredPosition{Vec2{}};
    LayoutSetting<Vec2> sizeDelta{Vec2{100, 100}};

    // Pins the element to one anchor point of its parent (0..1 each way), its pivot there.
    void place(Vec2 anchor, Vec2 position, Vec2 size) {
        anchorMin = anchor;
        anchorMax = anchor;
        pivot = anchor;
        anchoredPosition = position;
        sizeDelta = size;
    }
    // Its position and size, and everything under it, measure in dp rather than reference
    // pixels: an advert's banner is the ad network's size on every screen.
    LayoutSetting<bool> inDp{false};
    // Lays it over the whole screen whatever its parent: a backdrop or cover that reaches
    // under a notch and the banners.
    LayoutSetting<bool> coversScreen{false};

    // Stretches it over its parent, inset by a margin on every side.
    void fill(float margin = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        anchoredPosition = Vec2{};
        sizeDelta = {-2 * margin, -2 * margin};
    }

    Rect screenRect() const;
    // Screen pixels per unit of this element's measures: the canvas scale, or the density
    // under an element measured in dp. Its texts are drawn at their size in these units.
    float pixelsPerUnit() const;
    // Reference pixels to screen pixels: the reference screen fits inside the real one, less
    // the banners' strips, unless a standard button (110 reference pixels) would then be under
    // 48 dp; then the scale makes it 48 dp and the canvas is smaller than the reference
    // screen, down to 1480 by 880.
    static float canvasScale();
    // However dense the display, the interface keeps at least this much room, in reference
    // pixels: every screen is laid out to fit it.
    static constexpr Vec2 kLeastRoom{1480, 880};

  private:
    struct Layout {
        float x, y, w, h;  // reference units, y up from the screen's bottom left
        float scale;       // product of the local scales above and including this element
    };
    Layout layout() const;
};

}  // namespace engine
