/*
 * Holds the screen's measurements and corrects unusable ones: the size as it is stored, the
 * density and insets each time they are read. Setters note a layout edit before storing; strips
 * and insets do so only when their value differs.
 */
#include "engine/Display.h"

#include <algorithm>
#include <cmath>

#include "engine/Density.h"
#include "engine/Tracked.h"

namespace engine {

void Display::setSize(int w, int h) {
    LayoutEdits::note();
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
}

float Display::density() const {
    // Zero, negative, infinite and NaN densities fall back to one worked out from the current
    // size, so it follows later resizing.
    return density_ > 0 && std::isfinite(density_) ? density_ : phoneLikeDensity(width_, height_);
}

void Display::setDensity(float pixelsPerDp) {
    LayoutEdits::note();
    density_ = pixelsPerDp;
}

void Display::setBannerStrips(Vec2 topBottom) {
    if (!(topBottom == strips_)) LayoutEdits::note();
    strips_ = topBottom;
}

Edges Display::safeInsets() const {
    // Each pair of opposite insets takes at most half the screen, in proportion.
    auto fit = [](float& a, float& b, int across) {
        a = std::max(0.0f, a);
        b = std::max(0.0f, b);
        float most = across / 2.0f;
        // Across 100 pixels, insets of 60 and 40 exceed 50, so k is 0.5 and they become 30 and 20.
        if (a + b > most) {
            float k = most / (a + b);
            a *= k;
            b *= k;
        }
    };
    Edges e = safeInsets_;
    fit(e.left, e.right, width_);
    fit(e.top, e.bottom, height_);
    return e;
}

void Display::setSafeInsets(Edges insets) {
    if (!(insets == safeInsets_)) LayoutEdits::note();
    safeInsets_ = insets;
}

}  // namespace engine
