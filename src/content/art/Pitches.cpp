/*
 * Builds the looks of the pitch from a table of colours and patterns. For a full style the surface
 * is written pixel by pixel, the markings are painted over it and the post gets a texture of its
 * own; a description takes only the name and background from the same table entry. Markings are
 * given in world units and pass through one conversion to pixels, so they stay in step with the
 * playing area's bounds.
 */
#include "content/art/Pitches.h"

#include <array>
#include <cmath>

#include "content/art/Painter.h"
#include "content/art/Palette.h"

namespace content {

namespace {

using engine::Texture;
using engine::TextureRef;

// The area of 33 by 18.6 units becomes a picture of 660 by 372 pixels.
constexpr float kPixelsPerUnit = 20;

struct Look {
    const char* name;
    Color a, b;   // the two mowing shades
    int pattern;  // 0 stripes, 1 floodlit stripes, 2 checks, 3 sand
    Color lines;
    Color background;
    Color postA, postB;  // goal post colours: plain when equal, else painted bands
};

// The position here is the style index callers pass. Keep the entries equal in number to
// kPitchStyleCount: a missing one would have a null name, from which no std::string can be built.
const std::array<Look, kPitchStyleCount> kLooks = {{
    {"Classic", Color::rgb8(70, 168, 80), Color::rgb8(60, 150, 70), 0, Color(1, 1, 1, 0.9f),
     Color::rgb8(22, 58, 34), Color::rgb8(250, 250, 250), Color::rgb8(250, 250, 250)},
    {"Floodlit", Color::rgb8(38, 112, 70), Color::rgb8(32, 98, 62), 1, Color(0.9f, 0.97f, 1, 0.85f),
     Color::rgb8(12, 20, 40), Color::rgb8(200, 206, 216), Color::rgb8(150, 158, 172)},
    {"Chequered", Color::rgb8(94, 184, 84), Color::rgb8(82, 168, 74), 2, Color(1, 1, 1, 0.9f),
     Color::rgb8(20, 74, 70), Color::rgb8(255, 214, 0), Color::rgb8(30, 30, 30)},
    {"Beach", Color::rgb8(232, 200, 132), Color::rgb8(222, 188, 120), 3, Color(1, 1, 1, 0.8f),
     Color::rgb8(40, 120, 160), Color::rgb8(230, 40, 50), Color::rgb8(250, 250, 250)},
}};

// World y points up and picture y down, so y is measured from the top edge: (0, 0) lands at (330,
// 166).
Vec2 toPixel(float x, float y) {
    return {(x - kPitchLeft) * kPixelsPerUnit, (kPitchTop - y) * kPixelsPerUnit};
}

// Overwrites every pixel without blending, so it has to run before the markings.
void surface(Texture& t, const Look& look) {
    const int w = t.width(), h = t.height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c;
            switch (look.pattern) {
                case 2:
                    c = ((x / 40) + (y / 40)) % 2 ? look.a : look.b;
                    break;
                case 3: {
                    // Grains of sand: a cheap hash gives a fixed speckle.
                    unsigned n =
                        static_cast<unsigned>(x * 73856093u) ^ static_cast<unsigned>(y * 19349663u);
                    // Unsigned arithmetic wraps, so large products are well defined, and the shift
                    // brings high bits down into the low byte used below. The same pixel gets the
                    // same grain each time.
                    n = (n ^ (n >> 13)) * 1274126177u;
                    c = mix(look.a, look.b, static_cast<float>(n & 0xff) / 255.0f);
                    break;
                }
                // Floodlit stripes come through here too and are lit afterwards. At 60 pixels a
                // stripe, 660 pixels hold eleven, so both ends have the same shade.
                default:
                    c = (x / 60) % 2 ? look.a : look.b;
                    break;
            }
            if (look.pattern == 1) {  // floodlights: bright middle, darker corners
                // Offsets are fractions of the picture's size: the middle gets 1.18, a little
                // towards white, and a corner, at d of about 0.71, gets 0.54.
                float d = std::hypot((x - cx) / w, (y - cy) / h);
                c = shade(c, 1.18f - d * 0.9f);
            }
            t.at(x, y) = Texture::pack(c);
        }
}

void markings(Painter& p, Color c) {
    const float lw = 0.14f * kPixelsPerUnit;
    auto line = [&](float x0, float y0, float x1, float y1) {
        p.line(toPixel(x0, y0), toPixel(x1, y1), lw, c);
    };
    auto box = [&](float x0, float y0, float x1, float y1) {
        line(x0, y0, x1, y0);
        line(x1, y0, x1, y1);
        line(x1, y1, x0, y1);
        line(x0, y1, x0, y0);
    };
    // The goal's middle is y = -1, which is also the middle of the playing area.
    const float in = 0.35f, mid = (kGoalBottom + kGoalTop) * 0.5f;
    box(kPitchLeft + in, kPitchBottom + in, kPitchRight - in, kPitchTop - in);
    line(0, kPitchBottom + in, 0, kPitchTop - in);
    Vec2 centre = toPixel(0, mid);
    float r = 3.0f * kPixelsPerUnit;
    p.ring(centre, r - lw / 2, r + lw / 2, c);
    p.circle(centre, lw * 1.3f, c);
    // Both ends come from one description, which needs the area to be symmetric about x = 0.
    // Subtracting side * depth always leads infield: on the right from 16.15 to 11.15, on the left
    // from -16.15 to -11.15.
    for (float side : {-1.0f, 1.0f}) {
        float goalLine = side * (kPitchRight - in);
        box(goalLine, mid - 5.5f, goalLine - side * 5.0f, mid + 5.5f);
        box(goalLine, mid - 2.6f, goalLine - side * 2.0f, mid + 2.6f);
        p.circle(toPixel(side * 12.0f, mid), lw * 1.2f, c);
    }
}

TextureRef post(const Look& look) {
    auto t = std::make_shared<Texture>(std::string("goal-post-") + look.name, 32, 128);
    Painter p(*t);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 32; ++x) {
            // Bands are 16 pixels tall and start with postA, so y = 20 falls in the first postB
            // band.
            bool band = look.postA != look.postB && (y / 16) % 2 == 1;
            // Brightest at column 11, left of the middle, and falling to about 0.48 at the right
            // edge.
            float round = 1.25f - std::fabs(x - 11.0f) / 26.0f;  // a lit, rounded bar
            t->at(x, y) = Texture::pack(shade(band ? look.postB : look.postA, round));
        }
    return t;
}

}  // namespace

// Paints nothing, so both textures are null. An index out of range gives the first style, as in
// makePitchStyle(), so the two agree.
PitchStyle describePitchStyle(int index) {
    if (index < 0 || index >= kPitchStyleCount) index = 0;
    const Look& look = kLooks[static_cast<size_t>(index)];
    return {look.name, nullptr, nullptr, look.background};
}

PitchStyle makePitchStyle(int index) {
    if (index < 0 || index >= kPitchStyleCount) index = 0;
    const Look& look = kLooks[static_cast<size_t>(index)];
    int w = static_cast<int>((kPitchRight - kPitchLeft) * kPixelsPerUnit);
    int h = static_cast<int>((kPitchTop - kPitchBottom) * kPixelsPerUnit);
    auto pitch = std::make_shared<Texture>(std::string("pitch-") + look.name, w, h);
    surface(*pitch, look);
    Painter p(*pitch);
    markings(p, look.lines);
    return {look.name, pitch, post(look), look.background};
}

}  // namespace content
