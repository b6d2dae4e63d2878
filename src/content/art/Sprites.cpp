#include "content/art/Sprites.h"

#include <cmath>

#include "content/art/Painter.h"
#include "content/art/Palette.h"

namespace content {

using engine::Texture;
using engine::TextureRef;
namespace pal = palette;

namespace {
TextureRef blank(const char* name, int w, int h) {
    return std::make_shared<Texture>(name, w, h);
}
}  // namespace

TextureRef makeBall(int size) {
    auto t = blank("ball", size, size);
    Painter p(*t);
    float s = size, r = s * 0.48f;
    Vec2 c{s / 2, s / 2};
    // Lit from the top left: a white ball shading to grey at the far edge.
    p.shape(Painter::circleDistance(c, r), [&](Vec2 q) {
        float d = (q - Vec2{s * 0.38f, s * 0.36f}).magnitude() / (r * 1.6f);
        return mix(pal::white, Color::rgb8(176, 184, 196), d);
    });
    Color patch = Color::rgb8(28, 32, 44);
    p.polygon(Painter::starPoints(c, r * 0.3f, r * 0.3f * 0.81f, 5, 0), patch);
    for (int i = 0; i < 5; ++i) {
        float a = (-90.0f + 36.0f + 72.0f * i) * engine::Mathf::Deg2Rad;
        Vec2 at{c.x + std::cos(a) * r * 0.9f, c.y + std::sin(a) * r * 0.9f};
        std::vector<Vec2> pent =
            Painter::starPoints(at, r * 0.28f, r * 0.28f * 0.81f, 5, 36 + 72.0f * i);
        p.shape(
            [&](Vec2 q) {
                return std::max(Painter::polygonDistance(pent)(q), (q - c).magnitude() - r);
            },
            patch, Painter::boundsOf(pent, 0));
    }
    p.ring(c, r - 1.5f, r, withAlpha(pal::ink, 0.5f));
    return t;
}

TextureRef makeDiscRim(int size, bool notched) {
    auto t = blank(notched ? "disc-rim-notched" : "disc-rim", size, size);
    Painter p(*t);
    float s = size;
    Vec2 c{s / 2, s / 2};
    p.shape(Painter::ringDistance(c, s * 0.4f, s * 0.5f), [&](Vec2 q) {
        float light = 0.5f - (q.y - c.y) / s;  // brighter along the top
        return mix(Color::rgb8(70, 74, 86), Color::rgb8(245, 247, 250), light);
    });
    p.ring(c, s * 0.4f, s * 0.42f, withAlpha(pal::ink, 0.45f));
    if (notched) {
        // Eight dark notches, with as much rim between them: a dashed ring by shape,
        // whatever the colours of the teams or of the player's eyes.
        p.shape(
            [&](Vec2 q) {
                Vec2 d = q - c;
                float ring = std::fabs(d.magnitude() - s * 0.45f) - s * 0.052f;
                float a = std::atan2(d.y, d.x) + 3.14159265f / 8;
                float wedge = std::fabs(std::remainder(a, 3.14159265f / 4)) - 3.14159265f / 16;
                return std::max(ring, wedge * s * 0.45f);
            },
            Color::rgb8(24, 26, 34));
    }
    // A gloss across the upper half makes the disc read as a raised piece.
    p.shape(Painter::circleDistance(c, s * 0.4f), [&](Vec2 q) {
        float k = std::max(0.0f, 0.45f - (q.y - s * 0.1f) / s);
        return Color(1, 1, 1, 0.22f * k);
    });
    return t;
}

TextureRef makeDiscShadow(int size) {
    auto t = blank("disc-shadow", size, size);
    Painter p(*t);
    float s = size;
    Vec2 c{s / 2, s / 2};
    p.shape(Painter::circleDistance(c, s * 0.5f), [&](Vec2 q) {
        float d = (q - c).magnitude() / (s * 0.5f);
        return Color(0, 0, 0, 0.55f * (1 - d * d));
    });
    return t;
}

TextureRef makeSelectionRing(int size) {
    auto t = blank("selection-ring", size, size);
    Painter p(*t);
    float s = size;
    Vec2 c{s / 2, s / 2};
    p.shape(Painter::ringDistance(c, s * 0.34f, s * 0.5f), [&](Vec2 q) {
        float r = (q - c).magnitude() / (s * 0.5f);
        float glow = 1 - std::fabs(r - 0.84f) / 0.16f;
        return withAlpha(pal::gold, std::max(0.0f, glow));
    });
    return t;
}

namespace {
TextureRef arrow(const char* name, int w, int h, Color tail, Color head) {
    auto t = blank(name, w, h);
    Painter p(*t);
    float W = w, H = h;
    // A tapering shaft whose colour warms towards the tip; the renderer adds the head.
    p.shape(Painter::boxDistance(0, H * 0.2f, W, H * 0.8f, H * 0.3f),
            [&](Vec2 q) { return mix(withAlpha(tail, 0.35f), head, q.x / W); });
    p.shape(Painter::boxDistance(0, H * 0.38f, W, H * 0.62f, H * 0.12f),
            [&](Vec2 q) { return withAlpha(pal::white, 0.35f * q.x / W); });
    return t;
}
}  // namespace

TextureRef makeDragArrow(int w, int h) {
    return arrow("drag-arrow", w, h, pal::white, pal::cream);
}
TextureRef makeAimArrow(int w, int h) {
    return arrow("aim-arrow", w, h, pal::gold, pal::red);
}

TextureRef makePowerCircle(int size) {
    auto t = blank("power-circle", size, size);
    Painter p(*t);
    float s = size;
    Vec2 c{s / 2, s / 2};
    p.shape(Painter::circleDistance(c, s * 0.5f), [&](Vec2 q) {
        float r = (q - c).magnitude() / (s * 0.5f);
        return Color(1, 1, 1, 0.18f * r * r);
    });
    // Dashes around the rim, like a gauge.
    for (int i = 0; i < 36; ++i) {
        float a = 2 * engine::Mathf::PI * i / 36;
        Vec2 d{std::cos(a), std::sin(a)};
        p.line(c + d * (s * 0.44f), c + d * (s * 0.48f), s * 0.018f, withAlpha(pal::white, 0.85f));
    }
    p.ring(c, s * 0.485f, s * 0.5f, withAlpha(pal::white, 0.9f));
    return t;
}

// Skins are drawn in nine pieces; all their shading lies within the border, so the middle
// can stretch or vanish without a seam.
TextureRef makePanel(int size) {
    auto t = blank("panel", size, size);
    Painter p(*t);
    float s = size, b = kSkinBorder;
    p.roundedRect(0, 2, s, s, 26, withAlpha(pal::ink, 0.5f));
    p.shape(Painter::boxDistance(0, 0, s, s - 3, 26),
            [&](Vec2 q) {
                float k = q.y < b ? 1 - q.y / b : 0;  // a lighter rim along the top
                return mix(pal::navy, pal::navyLight, k);
            },
            {0, 0, s, s});
    p.shape(
        [&](Vec2 q) {
            float outer = Painter::boxDistance(0, 0, s, s - 3, 26)(q);
            return std::max(outer, -outer - 3);
        },
        withAlpha(pal::gold, 0.85f), {0, 0, s, s});
    return t;
}

TextureRef makeButton(int size) {
    auto t = blank("button", size, size);
    Painter p(*t);
    float s = size, b = kSkinBorder;
    const Color face = Color::rgb8(238, 240, 244);
    p.roundedRect(0, 6, s, s, 24, Color(0, 0, 0, 0.35f));  // drop edge under the face
    p.shape(Painter::boxDistance(0, 0, s, s - 6, 24),
            [&](Vec2 q) {
                if (q.y < b) return mix(pal::white, face, q.y / b);
                if (q.y > s - b) return mix(face, Color::rgb8(206, 210, 220), (q.y - (s - b)) / b);
                return face;
            },
            {0, 0, s, s});
    p.shape(Painter::boxDistance(8, 4, s - 8, b - 6, 10), Color(1, 1, 1, 0.4f),
            {8, 4, s - 8, b - 6});
    return t;
}

TextureRef makeMenuBackdrop(int width, int height) {
    auto t = blank("menu-backdrop", width, height);
    Painter p(*t);
    float w = width, h = height;
    Vec2 c{w / 2, h / 2};
    p.shape(Painter::boxDistance(-1, -1, w + 1, h + 1, 0), [&](Vec2 q) {
        float d = (q - Vec2{c.x, h * 0.35f}).magnitude() / (w * 0.62f);
        return mix(pal::navyLight, shade(pal::navy, 0.62f), std::min(1.0f, d));
    });
    // A pitch seen from above, barely there: outline, halfway line, centre circle, boxes.
    // Outlines are thin rectangles, so that only the pixels on them are painted.
    const Color line = withAlpha(pal::white, 0.07f);
    float lw = std::max(1.5f, h * 0.008f);
    auto outline = [&](float x0, float y0, float x1, float y1) {
        p.rect(x0, y0, x1, y0 + lw, line);
        p.rect(x0, y1 - lw, x1, y1, line);
        p.rect(x0, y0 + lw, x0 + lw, y1 - lw, line);
        p.rect(x1 - lw, y0 + lw, x1, y1 - lw, line);
    };
    float x0 = w * 0.08f, x1 = w * 0.92f, y0 = h * 0.1f, y1 = h * 0.9f;
    outline(x0, y0, x1, y1);
    p.rect(c.x - lw / 2, y0 + lw, c.x + lw / 2, y1 - lw, line);
    p.ring(c, h * 0.16f - lw, h * 0.16f, line);
    outline(x0, h * 0.3f, x0 + w * 0.12f, h * 0.7f);
    outline(x1 - w * 0.12f, h * 0.3f, x1, h * 0.7f);
    return t;
}

}  // namespace content
