#pragma once

#include "engine/Math.h"

namespace engine {

// The screen the engine draws to, as the platform describes it: its size in pixels, its
// density, its safe insets and the strips banners take. Each change is a layout edit, so that
// what is laid out to the screen is laid out again.
class Display {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int w, int h);  // at least one pixel either way
    // Screen pixels to one dp (1/160 inch): what the platform or `--dpi` said, or else a
    // phone-like density for the screen's size (engine/Density.h). 0 or less: the latter.
    float density() const;
    void setDensity(float pixelsPerDp);
    // The strips banners take along the top and bottom edges, in dp (Screen::topStrip).
    Vec2 bannerStrips() const { return strips_; }
    void setBannerStrips(Vec2 topBottom);
    // The platform's safe insets (a notch, rounded corners, a gesture bar), in screen pixels,
    // less where they would leave under half the screen either way.
    Edges safeInsets() const;
    void setSafeInsets(Edges insets);

  private:
    int width_ = 1920;
    int height_ = 1080;
    float density_ = 0;
    Vec2 strips_{};
    Edges safeInsets_{};
};

}  // namespace engine
