#pragma once

#include "engine/Component.h"

namespace content {

// Paints the pictures that carry text, one a frame, while the loading screen runs: the font
// library stays on the main thread, and the match should not stop to paint its banner and
// result pictures when it first opens.
class PictureWarmup : public engine::Component {
  public:
    void update() override;

  private:
    int frames_ = 0;  // the first frames stay light: the screen shows at once
    int next_ = 0;
};

}  // namespace content
