/*
 * Turns signed distances into soft-edged pixels. The distance builders return functions that give
 * a point's distance to an outline; shape() samples one at each pixel centre within the bounds,
 * turns it into coverage and asks the shader for a colour. All of that ends in blend(), as does
 * stamp(), so clipping to the texture and mixing of alpha happen in one place. Only fill() writes
 * pixels directly.
 */
#include "content/art/Painter.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Texture;
using engine::Mathf::clamp01;

Color mix(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// From 1 up, the part above 1 is the share of white mixed in: 1.2 goes a fifth of the way, and 2
// or more is plain white. Alpha is kept.
Color shade(Color c, float k) {
    if (k < 1) return {c.r * k, c.g * k, c.b * k, c.a};
    float t = std::min(1.0f, k - 1);
    return mix(c, {1, 1, 1, c.a}, t);
}

Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Colours are stored without alpha multiplied in, hence the division by outA. Half-covering white
// over opaque black gives outA = 1 and a mid grey. Pixels off the texture are dropped, so callers
// may pass any position.
void Painter::blend(int x, int y, Color c, float coverage) {
    float a = c.a * clamp01(coverage);
    if (a <= 0 || x < 0 || y < 0 || x >= t_.width() || y >= t_.height()) return;
    Color d = Texture::unpack(t_.at(x, y));
    // Painting over a transparent pixel takes the new colour whole, so soft rims stay clean.
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    Color o{(c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
            (c.b * a + d.b * d.a * (1 - a)) / outA, outA};
    t_.at(x, y) = Texture::pack(o);
}

void Painter::stamp(const Texture& picture, int x0, int y0, Color tint) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            Color c = Texture::unpack(picture.at(x, y));
            // The picture's alpha goes in as coverage and the tint's as the colour's alpha;
            // blend() multiplies the two.
            blend(x0 + x, y0 + y, {c.r * tint.r, c.g * tint.g, c.b * tint.b, tint.a}, c.a);
        }
}

void Painter::fill(Color c) {
    uint32_t p = Texture::pack(c);
    std::fill(t_.pixels(), t_.pixels() + static_cast<size_t>(t_.width()) * t_.height(), p);
}

void Painter::shape(const Distance& d, Color c, Bounds b) {
    shape(
        d, [c](Vec2) { return c; }, b);
}

void Painter::shape(const Distance& d, const Shader& shader, Bounds b) {
    // Two spare pixels on each side leave room for the soft rim, which reaches half a pixel past
    // the outline.
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0)) - 2);
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0)) - 2);
    int x1 = std::min(t_.width(), static_cast<int>(std::ceil(std::min(b.x1, 1e6f))) + 2);
    int y1 = std::min(t_.height(), static_cast<int>(std::ceil(std::min(b.y1, 1e6f))) + 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            // A centre half a pixel inside is fully covered, one on the outline half, one half a
            // pixel outside not at all.
            float coverage = clamp01(0.5f - d(p));
            if (coverage > 0) blend(x, y, shader(p), coverage);
        }
}

void Painter::ring(Vec2 c, float inner, float outer, Color color) {
    shape(ringDistance(c, inner, outer), color,
          {c.x - outer, c.y - outer, c.x + outer, c.y + outer});
}

Painter::Distance Painter::ringDistance(Vec2 c, float inner, float outer) {
    return [=](Vec2 p) {
        float r = (p - c).magnitude();
        return std::max(r - outer, inner - r);
    };
}

Painter::Bounds Painter::boundsOf(const std::vector<Vec2>& points, float pad) {
    // The box starts inside out, so with no points it stays empty and shape() paints nothing.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : points) {
        b.x0 = std::min(b.x0, p.x - pad);
        b.y0 = std::min(b.y0, p.y - pad);
        b.x1 = std::max(b.x1, p.x + pad);
        b.y1 = std::max(b.y1, p.y + pad);
    }
    return b;
}

Painter::Distance Painter::circleDistance(Vec2 c, float r) {
    return [=](Vec2 p) { return (p - c).magnitude() - r; };
}

Painter::Distance Painter::boxDistance(float x0, float y0, float x1, float y1, float radius) {
    Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    // The box is shrunk by the radius and the distance then reduced by it, which rounds the
    // corners. The radius should be at most half the shorter side.
    Vec2 half{(x1 - x0) * 0.5f - radius, (y1 - y0) * 0.5f - radius};
    return [=](Vec2 p) {
        Vec2 q{std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Painter::Distance Painter::polygonDistance(std::vector<Vec2> v) {
    // Needs at least one point. Distances stay squared until the end, so one root serves all the
    // edges.
    return [v](Vec2 p) {
        float d = Vec2::dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            float t = clamp01(Vec2::dot(w, e) / std::max(1e-9f, Vec2::dot(e, e)));
            Vec2 b = w - e * t;
            d = std::min(d, Vec2::dot(b, b));
            // Each edge that a level ray from p crosses flips the sign, so an odd count means
            // inside. Pairing >= with < counts a corner at p's own height once.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Painter::Distance Painter::capsuleDistance(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        // Clamping h to the segment gives round ends; the tiny minimum avoids dividing by zero
        // when a equals b, which leaves a circle.
        float h = clamp01(Vec2::dot(pa, ba) / std::max(1e-9f, Vec2::dot(ba, ba)));
        return (pa - ba * h).magnitude() - r;
    };
}

std::vector<Vec2> Painter::starPoints(Vec2 c, float outer, float inner, int points, float turnDeg) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Y grows downwards here, so -90 degrees puts the first tip at the top. Five points make
        // ten corners 36 degrees apart, outer and inner by turns.
        float a = (turnDeg - 90.0f) * engine::Mathf::Deg2Rad + engine::Mathf::PI * i / points;
        float r = i % 2 == 0 ? outer : inner;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

}  // namespace content
