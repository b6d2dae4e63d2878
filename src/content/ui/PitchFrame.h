#pragma once

#include <cstdint>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace content {

// Keeps the pitch clear of the display laid over it: the camera's view is framed below as
// much of the screen's top as puts the pitch's rectangle clear of every element listed (the
// top row's plates, the corner buttons). The camera's own size and position still rule the
// rest of the screen, so the advert framing keeps its room. Looked at every frame before the
// pointer is read, and framed anew when the screen, the camera or the layout has changed, so
// a resize or the advert framing is met at once.
class PitchFrame : public engine::Component {
  public:
    engine::Camera* camera = nullptr;
    engine::Vec2 pitchMin{}, pitchMax{};          // the pitch's corners, world units
    std::vector<engine::RectTransform*> clearOf;  // the elements the pitch stays clear of
    static constexpr float kGapDp = 4;            // between the pitch and any of them

    void start() override { frame(); }
    void earlyUpdate() override { frame(); }

    // The least top inset (screen pixels) that frames the rectangle lo..hi (world) clear of
    // every rectangle in `clear` by `gap` pixels, at most half the screen's height.
    static float topInset(engine::CameraView view, int width, int height, engine::Vec2 lo,
                          engine::Vec2 hi, const std::vector<engine::Rect>& clear, float gap);

  private:
    // What the last framing was found from: found again only when one of them changes (a
    // layout edit stands for any element that may have moved).
    struct Inputs {
        int width = 0, height = 0;
        float density = 0;
        engine::Vec3 position;
        float size = 0;
        uint64_t layoutEdits = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs last_;
    bool framed_ = false;

    void frame();
};

}  // namespace content
