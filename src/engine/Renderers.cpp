/*
 * Turns world objects into screen-space shapes and passes them to the draw context. Each draw
 * reads its object's transform, converts positions with toScreen and lengths with toPixels, and
 * takes colour and texture from the material through tint() and texture(). The trail alone keeps a
 * record between frames: its lateUpdate adds and expires points, and its draw only reads them.
 */
#include "engine/Renderers.h"

#include <cmath>

#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
// The object's turn in the pitch plane, in screen terms (screen y grows downwards).
float planarAngle(const Transform& t) {
    Vec3 r = t.right();
    // Radians in the world's sense, y up: a right axis of (0, 1) gives about 1.57. The quad and
    // the arrow negate the sine when they build screen directions from it.
    return std::atan2(r.y, r.x);
}

// Magnitudes only, so a negative scale still gives positive sizes.
Vec2 planarScale(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void DiscRenderer::draw(DrawContext& ctx) const {
    Vec2 scale = planarScale(transform());
    // The larger scale wins, so a disc stays round under uneven scaling: radius 0.5 at scale (2,
    // 1) is drawn with a radius of 1 world unit.
    float r = ctx.toPixels(radius * std::max(scale.x, scale.y));
    Vec2 c = ctx.toScreen(transform().position());
    // The shadow goes first so that the disc covers all but its lower right edge.
    if (castShadow && ctx.quality >= 2)
        ctx.disc(c + Vec2{r * 0.12f, r * 0.16f}, r * 1.04f, {0, 0, 0, 0.28f}, nullptr, 0);
    ctx.disc(c, r, tint(), ctx.textures.get(texture(), 2 * r), planarAngle(transform()));
}

void QuadRenderer::draw(DrawContext& ctx) const {
    Vec2 scale = planarScale(transform());
    Vec2 half{ctx.toPixels(size.x * scale.x) * 0.5f, ctx.toPixels(size.y * scale.y) * 0.5f};
    Vec2 c = ctx.toScreen(transform().position());
    float a = planarAngle(transform());
    // At a quarter turn, ax is (0, -1), up the screen, and ay is (1, 0), to the right.
    Vec2 ax{std::cos(a), -std::sin(a)}, ay{std::sin(a), std::cos(a)};  // screen right, down
    const Vec2 corners[4] = {c - ax * half.x - ay * half.y, c + ax * half.x - ay * half.y,
                             c + ax * half.x + ay * half.y, c - ax * half.x + ay * half.y};
    // Paired with the corners by index: both run from the unrotated quad's top left, clockwise on
    // screen.
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ctx.quad(corners, tint(), ctx.textures.get(texture(), 2 * std::max(half.x, half.y)), uvs);
}

void RingRenderer::draw(DrawContext& ctx) const {
    Vec2 scale = planarScale(transform());
    float k = std::max(scale.x, scale.y);
    float outer = ctx.toPixels(outerRadius * k);
    ctx.ring(ctx.toScreen(transform().position()), ctx.toPixels(innerRadius * k), outer, tint(),
             ctx.textures.get(texture(), 2 * outer));
}

void LineRenderer::draw(DrawContext& ctx) const {
    // At least a pixel wide, so a thin line doesn't vanish when the view is small.
    float w = std::max(1.0f, ctx.toPixels(width));
    for (size_t i = 1; i < points.size(); ++i) {
        Vec3 a = worldSpace ? points[i - 1] : transform().transformPoint(points[i - 1]);
        Vec3 b = worldSpace ? points[i] : transform().transformPoint(points[i]);
        ctx.line(ctx.toScreen(a), ctx.toScreen(b), w, tint(), tint());
    }
}

void ArrowRenderer::draw(DrawContext& ctx) const {
    Vec2 scale = planarScale(transform());
    float len = ctx.toPixels(length * scale.x);
    float w = ctx.toPixels(width * scale.y);
    // The head is never longer than the arrow. With unit scale, length 0.2 and headLength 0.35,
    // the neck falls on the start and only a head is left.
    float headLen = std::min(len, ctx.toPixels(headLength * scale.y));
    float headW = ctx.toPixels(headWidth * scale.y);
    if (len < 1) return;
    Vec2 start = ctx.toScreen(transform().position());
    float a = planarAngle(transform());
    Vec2 dir{std::cos(a), -std::sin(a)}, side{dir.y * -1.0f, dir.x};
    Vec2 neck = start + dir * (len - headLen);
    const Vec2 shaft[4] = {start + side * (w * 0.5f), neck + side * (w * 0.5f),
                           neck - side * (w * 0.5f), start - side * (w * 0.5f)};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ctx.quad(shaft, tint(), ctx.textures.get(texture()), uvs);
    ctx.polygon({neck + side * (headW * 0.5f), start + dir * len, neck - side * (headW * 0.5f)},
                tint());
}

void TrailRenderer::lateUpdate() {
    double now = Time::time();
    // A new point needs more than 0.02 units of movement, so an object at rest adds no segments
    // and its ribbon ages away. Points are added at the back, which keeps the oldest at the front
    // for the expiry below.
    Vec3 p = transform().position();
    if (points_.empty() || Vec3::distance(points_.back().position, p) > 0.02f)
        points_.push_back({p, now});
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::draw(DrawContext& ctx) const {
    if (ctx.quality == 0 || points_.size() < 2) return;
    const double now = ctx.gameTime;
    Color base = tint();
    for (size_t i = 1; i < points_.size(); ++i) {
        // Share of a point's life used up: 0 when new, 1 when due to expire. With time 0.4, a
        // point 0.1 s old gives 0.25. A time of zero counts as fully aged, which avoids the
        // division.
        auto age = [&](size_t k) {
            return time > 0 ? Mathf::clamp01(static_cast<float>((now - points_[k].time) / time))
                            : 1.0f;
        };
        auto colorAt = [&](float t) {
            Color c{startColor.r + (endColor.r - startColor.r) * t,
                    startColor.g + (endColor.g - startColor.g) * t,
                    startColor.b + (endColor.b - startColor.b) * t,
                    startColor.a + (endColor.a - startColor.a) * t};
            return times(c, base);
        };
        float t0 = age(i - 1), t1 = age(i);
        // One width per segment, from the mean age of its ends: ages 0.5 and 0.25 with the default
        // widths give 0.5 - 0.45 * 0.375, about 0.33. The colour instead runs from one end to the
        // other.
        float w = ctx.toPixels(startWidth + (endWidth - startWidth) * (t0 + t1) * 0.5f);
        ctx.line(ctx.toScreen(points_[i - 1].position), ctx.toScreen(points_[i].position),
                 std::max(1.0f, w), colorAt(t0), colorAt(t1));
    }
}

}  // namespace engine
