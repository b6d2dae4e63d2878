#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace content {

using engine::Color;
using engine::Vec2;

// The pixels a shape may touch; the whole texture when not given.
struct PaintBounds {
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

// Paints anti-aliased shapes onto a texture. Every shape is a signed distance in pixels
// (negative inside), so edges get a one-pixel soft rim at any size.
class Painter {
  public:
    explicit Painter(engine::Texture& target) : t_(target) {}

    using Distance = std::function<float(Vec2)>;
    using Shader = std::function<Color(Vec2)>;
    using Bounds = PaintBounds;

    void fill(Color c);
    void shape(const Distance& d, Color c, Bounds b = {});
    void shape(const Distance& d, const Shader& shader, Bounds b = {});
    void circle(Vec2 c, float r, Color color) {
        shape(circleDistance(c, r), color, {c.x - r, c.y - r, c.x + r, c.y + r});
    }
    void ring(Vec2 c, float inner, float outer, Color color);
    void rect(float x0, float y0, float x1, float y1, Color color) {
        shape(boxDistance(x0, y0, x1, y1, 0), color, {x0, y0, x1, y1});
    }
    void roundedRect(float x0, float y0, float x1, float y1, float radius, Color color) {
        shape(boxDistance(x0, y0, x1, y1, radius), color, {x0, y0, x1, y1});
    }
    void polygon(const std::vector<Vec2>& points, Color color) {
        shape(polygonDistance(points), color, boundsOf(points, 0));
    }
    void line(Vec2 a, Vec2 b, float width, Color color) {
        shape(capsuleDistance(a, b, width * 0.5f), color, boundsOf({a, b}, width * 0.5f));
    }
    static Bounds boundsOf(const std::vector<Vec2>& points, float pad);
    void star(Vec2 c, float outer, float inner, int points, float turnDeg, Color color) {
        polygon(starPoints(c, outer, inner, points, turnDeg), color);
    }

    static Distance circleDistance(Vec2 c, float r);
    static Distance ringDistance(Vec2 c, float inner, float outer);
    static Distance boxDistance(float x0, float y0, float x1, float y1, float radius);
    static Distance polygonDistance(std::vector<Vec2> points);
    static Distance capsuleDistance(Vec2 a, Vec2 b, float r);
    static std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points,
                                        float turnDeg);

    // Lays a picture over this one with its top left corner at (x, y), tinted.
    void stamp(const engine::Texture& picture, int x, int y, Color tint = {1, 1, 1, 1});

    int width() const { return t_.width(); }
    int height() const { return t_.height(); }
    void blend(int x, int y, Color c, float coverage);

  private:
    engine::Texture& t_;
};

Color mix(Color a, Color b, float t);
Color shade(Color c, float k);  // k < 1 darker, > 1 lighter
Color withAlpha(Color c, float a);

}  // namespace content
