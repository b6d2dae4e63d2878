#pragma once

#include <deque>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

struct DrawContext;

// Draws its object in the world. Turning the component off (setEnabled(false)) hides it.
// Renderers are drawn farthest first: larger z is farther from the camera.
class Renderer : public Component {
  public:
    MaterialRef material = std::make_shared<Material>();

    // Engine side: draws with the context's camera.
    virtual void draw(DrawContext& context) const = 0;

  protected:
    Color tint() const { return material ? material->color : Color{}; }
    TextureRef texture() const { return material ? material->mainTexture : nullptr; }
};

// A disc lying in the pitch plane, its texture mapped to the circle, turning with the
// object. A soft shadow falls below it at the higher quality levels.
class DiscRenderer : public Renderer {
  public:
    float radius = 0.5f;
    bool castShadow = false;
    void draw(DrawContext& context) const override;
};

class QuadRenderer : public Renderer {
  public:
    Vec2 size{1, 1};
    void draw(DrawContext& context) const override;
};

class RingRenderer : public Renderer {
  public:
    float innerRadius = 0.4f;
    float outerRadius = 0.5f;
    void draw(DrawContext& context) const override;
};

// A polyline in world space (or relative to the object when not worldSpace).
class LineRenderer : public Renderer {
  public:
    std::vector<Vec3> points;
    float width = 0.1f;
    bool worldSpace = true;
    void draw(DrawContext& context) const override;
};

// An arrow from the object's position along its right axis; length and width follow the
// object's scale, so code aims it by rotating and stretches it by scaling.
class ArrowRenderer : public Renderer {
  public:
    float length = 1;
    float width = 0.2f;
    float headLength = 0.35f;
    float headWidth = 0.5f;
    void draw(DrawContext& context) const override;
};

// A fading ribbon behind a moving object. Switching it off clears what it has drawn.
class TrailRenderer : public Renderer {
  public:
    float time = 0.4f;  // seconds a point stays
    float startWidth = 0.5f;
    float endWidth = 0.05f;
    Color startColor{1, 1, 1, 0.6f};
    Color endColor{1, 1, 1, 0};

    void clear() { points_.clear(); }
    size_t pointCount() const { return points_.size(); }
    void lateUpdate() override;
    void onDisable() override { clear(); }
    void draw(DrawContext& context) const override;

  private:
    struct Point {
        Vec3 position;
        double time;
    };
    std::deque<Point> points_;
};

}  // namespace engine
