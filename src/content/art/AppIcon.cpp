#include "content/art/AppIcon.h"

#include <cmath>

#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Sprites.h"

namespace content {

namespace pal = palette;

namespace {

// A team's disc: its colour under the rim the match draws.
void disc(Painter& p, Vec2 c, float r, Color colour) {
    p.circle(c + Vec2{r * 0.08f, r * 0.14f}, r * 1.02f, pal::shadow);
    p.circle(c, r * 0.82f, colour);
    int size = static_cast<int>(std::lround(r * 2));
    p.stamp(*makeDiscRim(size), static_cast<int>(std::lround(c.x - r)),
            static_cast<int>(std::lround(c.y - r)));
}

}  // namespace

engine::TextureRef makeAppIcon(int size, bool maskable) {
    auto t =
        std::make_shared<engine::Texture>(maskable ? "app-icon-maskable" : "app-icon", size, size);
    Painter p(*t);
    float s = static_cast<float>(size);
    // The pitch: mown stripes, with rounded corners unless a launcher crops it.
    Painter::Distance square = Painter::boxDistance(0, 0, s, s, maskable ? 0 : s * 0.18f);
    Color light = Color::rgb8(58, 170, 86), dark = Color::rgb8(44, 146, 72);
    p.shape(square, [&](Vec2 q) { return static_cast<int>(q.x / (s / 6)) % 2 ? dark : light; });
    // Its lines, the halfway line and the centre circle, as the match's pitch draws them.
    Color line = Color(1, 1, 1, 0.85f);
    Vec2 c{s / 2, s / 2};
    float w = std::max(1.5f, s * 0.018f);
    p.line({c.x, 0}, {c.x, s}, w, line);
    p.ring(c, s * 0.27f - w / 2, s * 0.27f + w / 2, line);
    // Everything that matters inside the safe circle of a maskable icon (radius 0.4 s).
    disc(p, {s * 0.3f, s * 0.62f}, s * 0.13f, pal::red);
    disc(p, {s * 0.71f, s * 0.36f}, s * 0.13f, pal::sky);
    int ball = static_cast<int>(std::lround(s * 0.19f));
    p.circle(c + Vec2{s * 0.012f, s * 0.02f}, ball * 0.5f, pal::shadow);
    p.stamp(*makeBall(ball), static_cast<int>(std::lround(c.x - ball / 2.0f)),
            static_cast<int>(std::lround(c.y - ball / 2.0f)));
    return t;
}

}  // namespace content
