/*
 * Draws the small square pictures of the interface: icons, player portraits and achievement
 * medals. Each make function creates a named texture, wraps it in a Painter and paints from back
 * to front, so a later shape hides what lies under it. Positions are fractions of the side s, with
 * y growing downwards. Shapes the Painter has no call for are given as distance functions,
 * negative inside and positive outside, where std::max of two keeps only what lies in both.
 */
#include "content/art/Icons.h"

#include <array>
#include <cmath>
#include <string>

#include "content/art/Painter.h"
#include "content/art/Palette.h"

namespace content {

namespace pal = palette;
using engine::Texture;
using engine::TextureRef;

// The names stand in the order of Icon's values, so a new icon needs its name at the same place. A
// value past the end, Icon::Count included, gives "unknown".
std::string_view iconName(Icon icon) {
    static constexpr std::array<std::string_view, static_cast<size_t>(Icon::Count)> names = {
        "coin",      "lock",     "tick",      "trophy", "star", "sound-on",
        "sound-off", "music-on", "music-off", "gear",   "hand", "close"};
    auto i = static_cast<size_t>(icon);
    return i < names.size() ? names[i] : "unknown";
}

namespace {

void coin(Painter& p, float s) {
    Vec2 c{s / 2, s / 2};
    // The dark disc sits a little lower than the face: it ends at 0.97 of the side and the face at
    // 0.92, so the coin's edge shows at the bottom.
    p.circle(c + Vec2{0, s * 0.03f}, s * 0.44f, pal::goldDark);
    p.shape(Painter::circleDistance(c, s * 0.42f), [&](Vec2 q) {
        // The blend runs from about 0 at the top of the face to 0.82 at its foot, pale gold to
        // nearly full gold.
        return mix(Color::rgb8(255, 230, 120), pal::gold, (q.y - s * 0.1f) / s);
    });
    p.ring(c, s * 0.31f, s * 0.34f, pal::goldDark);
    p.star(c, s * 0.22f, s * 0.09f, 5, 0, pal::goldDark);
}

void lock(Painter& p, float s) {
    // The body, painted later, covers the lower part of this ring and leaves a bow. The two rects
    // continue its sides, 0.26 to 0.35 and the mirror of that, straight down into the body.
    p.ring({s / 2, s * 0.4f}, s * 0.15f, s * 0.24f, pal::grey);
    p.rect(s * 0.26f, s * 0.4f, s * 0.35f, s * 0.5f, pal::grey);
    p.rect(s * 0.65f, s * 0.4f, s * 0.74f, s * 0.5f, pal::grey);
    p.roundedRect(s * 0.18f, s * 0.44f, s * 0.82f, s * 0.9f, s * 0.08f, pal::gold);
    p.circle({s / 2, s * 0.62f}, s * 0.07f, pal::ink);
    p.rect(s * 0.47f, s * 0.62f, s * 0.53f, s * 0.78f, pal::ink);
}

void tick(Painter& p, float s) {
    p.circle({s / 2, s / 2}, s * 0.46f, pal::green);
    // Both strokes share the point (0.44, 0.69), so the corner has no gap.
    p.line({s * 0.27f, s * 0.52f}, {s * 0.44f, s * 0.69f}, s * 0.12f, pal::white);
    p.line({s * 0.44f, s * 0.69f}, {s * 0.74f, s * 0.33f}, s * 0.12f, pal::white);
}

void trophy(Painter& p, float s) {
    // The handles are whole rings; the cup painted over them hides their inner parts.
    p.ring({s * 0.27f, s * 0.36f}, s * 0.08f, s * 0.13f, pal::goldDark);
    p.ring({s * 0.73f, s * 0.36f}, s * 0.08f, s * 0.13f, pal::goldDark);
    p.shape(Painter::polygonDistance({{s * 0.24f, s * 0.14f},
                                      {s * 0.76f, s * 0.14f},
                                      {s * 0.7f, s * 0.46f},
                                      {s * 0.56f, s * 0.62f},
                                      {s * 0.44f, s * 0.62f},
                                      {s * 0.3f, s * 0.46f}}),
            [&](Vec2 q) { return mix(Color::rgb8(255, 232, 130), pal::gold, q.x / s); });
    // The stem starts at 0.6, just above the cup's foot at 0.62, so that the two overlap.
    p.rect(s * 0.45f, s * 0.6f, s * 0.55f, s * 0.76f, pal::goldDark);
    p.roundedRect(s * 0.3f, s * 0.76f, s * 0.7f, s * 0.88f, s * 0.03f, pal::goldDark);
    p.star({s / 2, s * 0.34f}, s * 0.1f, s * 0.04f, 5, 0, pal::cream);
}

void speaker(Painter& p, float s) {
    // The speaker keeps to the left half, which leaves the right half for the arcs or the cross.
    p.rect(s * 0.14f, s * 0.38f, s * 0.3f, s * 0.62f, pal::cream);
    p.polygon({{s * 0.26f, s * 0.38f},
               {s * 0.5f, s * 0.18f},
               {s * 0.5f, s * 0.82f},
               {s * 0.26f, s * 0.62f}},
              pal::cream);
}

void arcs(Painter& p, float s) {
    for (float r : {0.16f, 0.28f}) {
        Vec2 c{s * 0.52f, s / 2};
        p.shape(
            [&](Vec2 q) {
                Vec2 d = q - c;
                // A band 0.07 of the side thick around radius r.
                float ring = std::fabs(d.magnitude() - s * r) - s * 0.035f;
                float wedge = std::fabs(std::atan2(d.y, d.x)) - 0.8f;  // only the right-hand side
                // The wedge is an angle in radians; multiplying it by 0.2 of the side, a radius
                // between those of the two arcs, turns it into a rough length that can be compared
                // with the ring's.
                return std::max(ring, wedge * s * 0.2f);
            },
            pal::cream);
    }
}

void cross(Painter& p, float s, Vec2 c, float r) {
    // r is half the width of the cross, in pixels like c, not a fraction of the side.
    p.line(c - Vec2{r, r}, c + Vec2{r, r}, s * 0.08f, pal::red);
    p.line(c + Vec2{-r, r}, c + Vec2{r, -r}, s * 0.08f, pal::red);
}

void note(Painter& p, float s) {
    p.circle({s * 0.32f, s * 0.74f}, s * 0.1f, pal::cream);
    p.circle({s * 0.7f, s * 0.66f}, s * 0.1f, pal::cream);
    p.rect(s * 0.38f, s * 0.2f, s * 0.43f, s * 0.74f, pal::cream);
    p.rect(s * 0.76f, s * 0.14f, s * 0.81f, s * 0.66f, pal::cream);
    // The slanting beam is painted last and covers the square tops of both stems.
    p.polygon({{s * 0.38f, s * 0.2f},
               {s * 0.81f, s * 0.12f},
               {s * 0.81f, s * 0.24f},
               {s * 0.38f, s * 0.32f}},
              pal::cream);
}

// A cog: a ring with eight square teeth round a hole.
void gear(Painter& p, float s) {
    Vec2 c{s / 2, s / 2};
    p.shape(
        [&](Vec2 q) {
            Vec2 d = q - c;
            float r = d.magnitude();
            float a = std::atan2(d.y, d.x);
            // cos(a * 8) peaks eight times a turn. Above 0.25 it gives a tooth about 19 degrees
            // wide in each 45; elsewhere the rim falls back to 0.33 of the side.
            float tooth = std::cos(a * 8) > 0.25f ? s * 0.42f : s * 0.33f;
            // The second term cuts out the hole, as it is positive wherever r is below 0.14 of the
            // side.
            return std::max(r - tooth, s * 0.14f - r);
        },
        pal::cream);
}

// A pointing hand, index finger up, thumb out to the left and the other fingers curled into
// the palm: the lesson's demonstration of a press and a drag. Its fingertip is the top middle
// of the picture's left half.
void hand(Painter& p, float s) {
    const Color skin = Color::rgb8(250, 214, 180), edge = Color::rgb8(150, 95, 70);
    const Color sleeve = Color::rgb8(60, 110, 200);
    // Paints the whole silhouette, widened by grow on each side. The stroke of the thumb takes
    // twice grow because its width counts both sides.
    auto shape = [&](float grow, Color c) {
        p.roundedRect(s * (0.3f - grow), s * (0.05f - grow), s * (0.45f + grow), s * (0.62f + grow),
                      s * (0.075f + grow), c);
        p.line({s * 0.33f, s * 0.66f}, {s * 0.15f, s * 0.5f}, s * (0.13f + 2 * grow), c);
        p.roundedRect(s * (0.26f - grow), s * (0.45f - grow), s * (0.8f + grow), s * (0.9f + grow),
                      s * (0.14f + grow), c);
        for (float x : {0.53f, 0.64f, 0.74f}) p.circle({s * x, s * 0.5f}, s * (0.07f + grow), c);
    };
    // The grown silhouette comes first and the plain one covers its middle, leaving an outline of
    // 0.03 round the hand as a whole and none between its parts.
    shape(0.03f, edge);
    shape(0, skin);
    // The creases lie midway between the knuckles: 0.585 is between 0.53 and 0.64, and 0.69
    // between 0.64 and 0.74.
    for (float x : {0.585f, 0.69f}) p.line({s * x, s * 0.47f}, {s * x, s * 0.58f}, s * 0.02f, edge);
    p.roundedRect(s * 0.33f, s * 0.08f, s * 0.42f, s * 0.19f, s * 0.04f,
                  Color::rgb8(255, 238, 224));
    p.roundedRect(s * 0.3f, s * 0.86f, s * 0.77f, s * 0.99f, s * 0.03f, sleeve);
}

}  // namespace

// Icon::Count has nothing to draw, so its texture comes back unpainted.
TextureRef makeIcon(Icon icon, int size) {
    auto t = std::make_shared<Texture>("icon-" + std::string(iconName(icon)), size, size);
    Painter p(*t);
    float s = size;
    switch (icon) {
        case Icon::Coin:
            coin(p, s);
            break;
        case Icon::Lock:
            lock(p, s);
            break;
        case Icon::Tick:
            tick(p, s);
            break;
        case Icon::Trophy:
            trophy(p, s);
            break;
        case Icon::Star:
            p.star({s / 2, s * 0.53f}, s * 0.46f, s * 0.2f, 5, 0, pal::gold);
            break;
        case Icon::SoundOn:
            speaker(p, s);
            arcs(p, s);
            break;
        case Icon::SoundOff:
            speaker(p, s);
            // The cross spans 0.6 to 0.84 of the width, clear of the speaker, which ends at 0.5.
            cross(p, s, {s * 0.72f, s / 2}, s * 0.12f);
            break;
        case Icon::MusicOn:
            note(p, s);
            break;
        case Icon::MusicOff:
            note(p, s);
            p.line({s * 0.16f, s * 0.84f}, {s * 0.86f, s * 0.14f}, s * 0.08f, pal::red);
            break;
        case Icon::Gear:
            gear(p, s);
            break;
        case Icon::Hand:
            hand(p, s);
            break;
        case Icon::Close:
            // Two rounded strokes in the buttons' ink, thick enough to read at a glance.
            p.line({s * 0.2f, s * 0.2f}, {s * 0.8f, s * 0.8f}, s * 0.16f, pal::ink);
            p.line({s * 0.2f, s * 0.8f}, {s * 0.8f, s * 0.2f}, s * 0.16f, pal::ink);
            break;
        case Icon::Count:
            break;
    }
    return t;
}

TextureRef makeAvatar(int index, int size) {
    struct Look {
        Color back, skin, hair, shirt;
        int hairStyle;  // 0 short, 1 long, 2 spiky, 3 cap, 4 bald with beard
    };
    // A row's place is the avatar's index, and its colours follow the order back, skin, hair,
    // shirt. The table is built once, on the first call.
    static const std::array<Look, kAvatarCount> looks = {{
        {Color::rgb8(72, 170, 255), Color::rgb8(255, 214, 170), Color::rgb8(90, 56, 30), pal::red,
         0},
        {Color::rgb8(255, 160, 80), Color::rgb8(198, 134, 66), Color::rgb8(20, 20, 24), pal::navy,
         2},
        {Color::rgb8(140, 210, 120), Color::rgb8(241, 194, 125), Color::rgb8(230, 180, 60),
         pal::sky, 1},
        {Color::rgb8(200, 120, 220), Color::rgb8(141, 85, 36), Color::rgb8(30, 20, 16), pal::gold,
         3},
        {Color::rgb8(255, 210, 80), Color::rgb8(255, 224, 196), Color::rgb8(180, 70, 40),
         pal::green, 1},
        {Color::rgb8(120, 220, 220), Color::rgb8(224, 172, 105), Color::rgb8(60, 40, 30), pal::red,
         4},
        {Color::rgb8(240, 110, 110), Color::rgb8(110, 70, 40), Color::rgb8(15, 15, 15), pal::white,
         0},
        {Color::rgb8(170, 180, 255), Color::rgb8(250, 205, 160), Color::rgb8(120, 120, 130),
         pal::navyLight, 3},
    }};
    // Done before the texture is named, so an index out of range gives avatar 0 under avatar 0's
    // name.
    if (index < 0 || index >= kAvatarCount) index = 0;
    const Look& l = looks[static_cast<size_t>(index)];
    auto t = std::make_shared<Texture>("avatar-" + std::to_string(index), size, size);
    Painter p(*t);
    float s = size;
    Vec2 c{s / 2, s / 2};
    p.circle(c, s * 0.48f, l.back);
    // Everything below is clipped to the round frame.
    auto inFrame = [&](Painter::Distance d) {
        // Captures by value, because the returned function outlives the parameter d. The shirt
        // needs the clipping, as its circle reaches below the picture; the other parts fit the
        // frame by their own coordinates.
        return [=](Vec2 q) { return std::max(d(q), (q - c).magnitude() - s * 0.48f); };
    };
    p.shape(inFrame(Painter::circleDistance({s / 2, s * 1.02f}, s * 0.36f)), l.shirt);
    p.rect(s * 0.44f, s * 0.58f, s * 0.56f, s * 0.7f, shade(l.skin, 0.85f));
    // Long hair hangs behind the head, so it has to be painted before the face. Its fringe follows
    // in the switch, shared with short hair.
    if (l.hairStyle == 1)
        p.roundedRect(s * 0.26f, s * 0.22f, s * 0.74f, s * 0.66f, s * 0.14f, l.hair);
    p.circle({s / 2, s * 0.44f}, s * 0.2f, l.skin);
    switch (l.hairStyle) {
        case 0:
        case 1:
            p.shape(
                [&](Vec2 q) {
                    // A circle slightly larger than the head, cut off below 0.36, leaves a cap of
                    // hair above the eyes at 0.44.
                    return std::max(Painter::circleDistance({s / 2, s * 0.42f}, s * 0.215f)(q),
                                    q.y - s * 0.36f);
                },
                l.hair);
            break;
        case 2:
            for (int i = 0; i < 5; ++i) {
                // The spikes stand 0.09 apart but are 0.12 wide at the foot, so they overlap and
                // no skin shows between them at the hairline.
                float x = s * (0.32f + 0.09f * i);
                p.polygon({{x - s * 0.06f, s * 0.36f}, {x, s * 0.16f}, {x + s * 0.06f, s * 0.36f}},
                          l.hair);
            }
            break;
        case 3:
            p.shape(
                [&](Vec2 q) {
                    // The cap is cut the same way at 0.33, in the shirt's colour; the darker peak
                    // sticks out to the right.
                    return std::max(Painter::circleDistance({s / 2, s * 0.4f}, s * 0.22f)(q),
                                    q.y - s * 0.33f);
                },
                l.shirt);
            p.roundedRect(s * 0.46f, s * 0.3f, s * 0.8f, s * 0.36f, s * 0.03f,
                          shade(l.shirt, 0.7f));
            break;
        case 4:
            p.shape(
                [&](Vec2 q) {
                    // The opposite cut keeps what lies below 0.5, for a beard. The mouth is
                    // painted later and so stays visible on it.
                    return std::max(Painter::circleDistance({s / 2, s * 0.46f}, s * 0.2f)(q),
                                    s * 0.5f - q.y);
                },
                l.hair);
            break;
    }
    p.circle({s * 0.43f, s * 0.44f}, s * 0.025f, pal::ink);
    p.circle({s * 0.57f, s * 0.44f}, s * 0.025f, pal::ink);
    p.shape(
        [&](Vec2 q) {
            Vec2 d = q - Vec2{s / 2, s * 0.47f};
            // A thin ring of radius 0.08, of which only the part below 0.5 is kept: a smile.
            return std::max(std::fabs(d.magnitude() - s * 0.08f) - s * 0.012f, s * 0.5f - q.y);
        },
        shade(l.skin, 0.5f));
    // Comes last to cover the rim of the disc and the clipped edge of the shirt.
    p.ring(c, s * 0.46f, s * 0.49f, pal::white);
    return t;
}

namespace {

// The sign on a medal, white on its face, centred on c with radius r.
void medalSign(Painter& p, int index, Vec2 c, float r) {
    const Color w = pal::white;
    // Offsets are multiples of r, with negative y upwards. An index without a case of its own gets
    // the default sign.
    switch (index) {
        case 0:  // first win: a star
            p.star(c, r * 0.8f, r * 0.34f, 5, 0, w);
            break;
        case 1:  // hat-trick: three balls
            for (float dx : {-0.5f, 0.0f, 0.5f}) p.circle(c + Vec2{dx * r, 0}, r * 0.22f, w);
            break;
        case 2:  // clean sheet: a shield
            p.polygon({c + Vec2{-0.6f * r, -0.6f * r}, c + Vec2{0.6f * r, -0.6f * r},
                       c + Vec2{0.5f * r, 0.2f * r}, c + Vec2{0, 0.75f * r},
                       c + Vec2{-0.5f * r, 0.2f * r}},
                      w);
            break;
        case 3:  // comeback: an arrow up
            p.polygon({c + Vec2{0, -0.75f * r}, c + Vec2{0.6f * r, 0}, c + Vec2{0.22f * r, 0},
                       c + Vec2{0.22f * r, 0.7f * r}, c + Vec2{-0.22f * r, 0.7f * r},
                       c + Vec2{-0.22f * r, 0}, c + Vec2{-0.6f * r, 0}},
                      w);
            break;
        case 4:  // crazy win: a bolt
            p.polygon({c + Vec2{0.15f * r, -0.8f * r}, c + Vec2{-0.45f * r, 0.1f * r},
                       c + Vec2{-0.02f * r, 0.1f * r}, c + Vec2{-0.2f * r, 0.8f * r},
                       c + Vec2{0.45f * r, -0.12f * r}, c + Vec2{0.02f * r, -0.12f * r}},
                      w);
            break;
        case 5:  // long range: a ball and its long line
            // The line ends about 0.23 r from the ball's centre, within its radius of 0.28 r, so
            // the two join.
            p.line(c + Vec2{-0.75f * r, 0.35f * r}, c + Vec2{0.2f * r, -0.2f * r}, r * 0.14f, w);
            p.circle(c + Vec2{0.4f * r, -0.32f * r}, r * 0.28f, w);
            break;
        case 6:  // safe hands: two palms
            for (float dx : {-0.33f, 0.33f})
                p.roundedRect(c.x + (dx - 0.26f) * r, c.y - 0.6f * r, c.x + (dx + 0.26f) * r,
                              c.y + 0.6f * r, r * 0.2f, w);
            break;
        case 7: {  // champion: a cup
            p.polygon({c + Vec2{-0.6f * r, -0.6f * r}, c + Vec2{0.6f * r, -0.6f * r},
                       c + Vec2{0.3f * r, 0.15f * r}, c + Vec2{-0.3f * r, 0.15f * r}},
                      w);
            p.rect(c.x - 0.1f * r, c.y + 0.1f * r, c.x + 0.1f * r, c.y + 0.5f * r, w);
            p.rect(c.x - 0.4f * r, c.y + 0.5f * r, c.x + 0.4f * r, c.y + 0.68f * r, w);
            break;
        }
        case 8:  // every league: three stars
            for (float dx : {-0.52f, 0.0f, 0.52f})
                p.star(c + Vec2{dx * r, dx == 0 ? -0.12f * r : 0.12f * r}, r * 0.3f, r * 0.13f, 5,
                       0, w);
            break;
        case 9:  // every formation: a formation's spots
            for (Vec2 d : {Vec2{-0.6f, 0}, Vec2{-0.15f, -0.45f}, Vec2{-0.15f, 0.45f},
                           Vec2{0.4f, -0.22f}, Vec2{0.4f, 0.22f}})
                p.circle(c + d * r, r * 0.17f, w);
            break;
        case 10:  // ten teams: stacked flags
            for (int k = 0; k < 3; ++k) {
                // o is -0.22 r, 0 and 0.22 r in turn. Added to x and taken from y, it moves each
                // flag right and up, and the last, in front, is solid white.
                float o = (static_cast<float>(k) - 1) * 0.22f * r;
                p.roundedRect(c.x - 0.5f * r + o, c.y - 0.4f * r - o, c.x + 0.5f * r + o,
                              c.y + 0.3f * r - o, r * 0.08f, k == 2 ? w : withAlpha(w, 0.6f));
            }
            break;
        default:  // free coins: a coin's star in a ring
            p.ring(c, r * 0.55f, r * 0.72f, w);
            p.star(c, r * 0.38f, r * 0.16f, 5, 0, w);
            break;
    }
}

}  // namespace

// Earned and locked medals get different texture names, such as "achievement-3" and
// "achievement-3-locked". Both carry the sign; only the colours differ.
TextureRef makeAchievementIcon(int index, bool earned, int size) {
    auto t = std::make_shared<Texture>(
        "achievement-" + std::to_string(index) + (earned ? "" : "-locked"), size, size);
    Painter p(*t);
    float s = static_cast<float>(size);
    // Twelve faces round the colour wheel, ribbons the same, greyed until earned.
    float hue = static_cast<float>(index % 12) / 12.0f * 6.2831853f;
    // Three cosines a third of a turn apart keep each channel between 0.2 and 0.9, so the white
    // sign stands out. Index 0 gives about (0.9, 0.38, 0.38), a red, and index 4 the matching
    // green. Index 12 would repeat index 0.
    Color face = earned
                     ? Color(0.55f + 0.35f * std::cos(hue), 0.55f + 0.35f * std::cos(hue - 2.094f),
                             0.55f + 0.35f * std::cos(hue + 2.094f), 1)
                     : Color::rgb8(96, 102, 116);
    Color rim = earned ? pal::gold : Color::rgb8(150, 156, 168);
    p.polygon({{s * 0.3f, s * 0.02f},
               {s * 0.46f, s * 0.02f},
               {s * 0.56f, s * 0.4f},
               {s * 0.4f, s * 0.4f}},
              earned ? pal::red : Color::rgb8(120, 126, 138));
    // Mirrors the first ribbon and lies over it where they cross. Both end at 0.4, hidden by the
    // medal, whose top is at 0.22.
    p.polygon({{s * 0.54f, s * 0.02f},
               {s * 0.7f, s * 0.02f},
               {s * 0.6f, s * 0.4f},
               {s * 0.44f, s * 0.4f}},
              earned ? pal::navyLight : Color::rgb8(110, 116, 128));
    Vec2 c{s / 2, s * 0.6f};
    p.circle(c, s * 0.38f, rim);
    // Leaves a rim 0.07 of the side wide. The sign's radius of 0.24 then keeps it within the face.
    p.circle(c, s * 0.31f, face);
    medalSign(p, index, c, s * 0.24f);
    return t;
}

}  // namespace content
