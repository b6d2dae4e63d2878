/*
 * Builds the picture of one team's flag from a list of layouts and a table of three-colour sets.
 * makeFlag turns the team number into one layout and one set, wraps a new square texture in a
 * Painter and hands both to paint, which fills the field and lays the other two colours over it.
 * Shapes are given as fractions of the side, so the design scales with the size. Later shapes
 * cover earlier ones, which makes the order of the calls part of each design.
 */
#include "content/art/Flags.h"

#include <array>
#include <cmath>
#include <string>

#include "content/art/Painter.h"

namespace content {

namespace {

using engine::Color;

constexpr Color rgb(int r, int g, int b) {
    return Color::rgb8(r, g, b);
}

// Colour sets: field, second, third. Neighbouring sets differ in their main colour.
const std::array<std::array<Color, 3>, 16> kColours = {{
    {rgb(206, 17, 38), rgb(255, 255, 255), rgb(0, 56, 147)},      // red, white, blue
    {rgb(0, 122, 61), rgb(252, 209, 22), rgb(20, 20, 20)},        // green, yellow, black
    {rgb(0, 84, 166), rgb(255, 206, 0), rgb(255, 255, 255)},      // blue, yellow, white
    {rgb(255, 255, 255), rgb(200, 16, 46), rgb(16, 24, 32)},      // white, red, black
    {rgb(255, 121, 0), rgb(255, 255, 255), rgb(0, 122, 94)},      // orange, white, green
    {rgb(111, 38, 149), rgb(255, 215, 0), rgb(255, 255, 255)},    // purple, gold, white
    {rgb(20, 20, 20), rgb(255, 205, 0), rgb(221, 0, 0)},          // black, yellow, red
    {rgb(117, 170, 219), rgb(255, 255, 255), rgb(252, 191, 73)},  // sky, white, sun
    {rgb(0, 150, 57), rgb(255, 255, 255), rgb(206, 17, 38)},      // green, white, red
    {rgb(128, 0, 32), rgb(230, 230, 230), rgb(0, 45, 98)},        // maroon, silver, navy
    {rgb(255, 223, 0), rgb(0, 56, 168), rgb(206, 17, 38)},        // yellow, blue, red
    {rgb(0, 166, 214), rgb(20, 20, 20), rgb(255, 255, 255)},      // cyan, black, white
    {rgb(237, 41, 57), rgb(255, 216, 0), rgb(0, 120, 60)},        // red, yellow, green
    {rgb(0, 45, 98), rgb(255, 255, 255), rgb(255, 130, 0)},       // navy, white, orange
    {rgb(0, 104, 71), rgb(0, 0, 0), rgb(255, 255, 255)},          // forest, black, white
    {rgb(236, 0, 140), rgb(255, 255, 255), rgb(40, 40, 120)},     // magenta, white, indigo
}};

// LayoutCount must stay last: makeFlag divides by it. A layout added before it needs its own case
// in paint, and changes the flags of the teams from 14 on.
enum Layout {
    HorizontalThirds,
    VerticalThirds,
    HalvesAcross,
    Diagonal,
    Cross,
    Saltire,
    CentreDisc,
    CentreStar,
    Chevron,
    Quarters,
    Stripes,
    Checks,
    Rings,
    BandAndStar,
    LayoutCount
};

// Measures both axes by the width, so the texture has to be square. c[0] is the field, c[1] the
// main shape and c[2] the accent on top.
void paint(Painter& p, Layout layout, const std::array<Color, 3>& c) {
    const float s = static_cast<float>(p.width());
    const Vec2 mid{s / 2, s / 2};
    p.fill(c[0]);
    switch (layout) {
        case HorizontalThirds:
            p.rect(0, s / 3, s, 2 * s / 3, c[1]);
            p.rect(0, 2 * s / 3, s, s, c[2]);
            break;
        case VerticalThirds:
            p.rect(s / 3, 0, 2 * s / 3, s, c[1]);
            p.rect(2 * s / 3, 0, s, s, c[2]);
            break;
        case HalvesAcross:
            p.rect(0, s / 2, s, s, c[1]);
            p.circle(mid, s * 0.16f, c[2]);
            break;
        case Diagonal:
            p.polygon({{s, 0}, {s, s}, {0, s}}, c[1]);
            // The stroke runs along the slanting edge of the triangle and covers the seam between
            // the two colours.
            p.line({0, s}, {s, 0}, s * 0.12f, c[2]);
            break;
        case Cross:
            // Both wide arms go down before both narrow ones; otherwise the second wide arm would
            // cut the narrow line in two at the crossing.
            p.rect(0, s * 0.4f, s, s * 0.6f, c[1]);
            p.rect(s * 0.4f, 0, s * 0.6f, s, c[1]);
            p.rect(0, s * 0.45f, s, s * 0.55f, c[2]);
            p.rect(s * 0.45f, 0, s * 0.55f, s, c[2]);
            break;
        case Saltire:
            p.line({0, 0}, {s, s}, s * 0.2f, c[1]);
            p.line({0, s}, {s, 0}, s * 0.2f, c[1]);
            p.circle(mid, s * 0.12f, c[2]);
            break;
        case CentreDisc:
            p.circle(mid, s * 0.3f, c[1]);
            p.circle(mid, s * 0.15f, c[2]);
            break;
        case CentreStar:
            p.circle(mid, s * 0.36f, c[1]);
            p.star(mid, s * 0.3f, s * 0.12f, 5, 0, c[2]);
            break;
        case Chevron:
            p.rect(0, s / 2, s, s, c[1]);
            p.polygon({{0, 0}, {s * 0.6f, s / 2}, {0, s}}, c[2]);
            break;
        case Quarters:
            p.rect(s / 2, 0, s, s / 2, c[1]);
            p.rect(0, s / 2, s / 2, s, c[1]);
            p.ring(mid, s * 0.12f, s * 0.2f, c[2]);
            break;
        case Stripes:
            // Seven columns, of which 1, 3 and 5 are painted and 0, 2, 4 and 6 stay field. s comes
            // first in the product, so the division is done in floats.
            for (int i = 1; i < 7; i += 2) p.rect(s * i / 7, 0, s * (i + 1) / 7, s, c[1]);
            p.rect(0, s * 0.42f, s, s * 0.58f, c[2]);
            break;
        case Checks:
            // Even rows start at column 0 and odd rows at column 1, which paints 8 of the 16
            // squares.
            for (int y = 0; y < 4; ++y)
                for (int x = (y % 2); x < 4; x += 2)
                    p.rect(s * x / 4, s * y / 4, s * (x + 1) / 4, s * (y + 1) / 4, c[1]);
            p.ring(mid, s * 0.3f, s * 0.36f, c[2]);
            break;
        case Rings:
            p.ring(mid, s * 0.16f, s * 0.28f, c[1]);
            p.ring(mid, s * 0.38f, s * 0.46f, c[2]);
            break;
        case BandAndStar:
            p.rect(0, s * 0.3f, s, s * 0.7f, c[1]);
            p.star(mid, s * 0.17f, s * 0.07f, 5, 0, c[2]);
            // The side stars reach out to 0.38 of the side from the middle, inside the 0.5 that a
            // round cut leaves.
            p.star({s * 0.22f, s / 2}, s * 0.1f, s * 0.04f, 5, 0, c[2]);
            p.star({s * 0.78f, s / 2}, s * 0.1f, s * 0.04f, 5, 0, c[2]);
            break;
        case LayoutCount:
            break;
    }
}

}  // namespace

engine::TextureRef makeFlag(int team, int size) {
    auto t = std::make_shared<engine::Texture>("flag-" + std::to_string(team), size, size);
    Painter p(*t);
    int layout = team % LayoutCount;
    // Teams that share a layout are 14 apart, which moves the set on by 7 * 14 + 1 = 99, or 3
    // modulo 16: teams 0, 14, 28 and 42 share layout 0 but get sets 0, 3, 6 and 9. The team must
    // not be negative, or the remainder would index outside the table.
    int colours = (team * 7 + team / LayoutCount) % static_cast<int>(kColours.size());
    paint(p, static_cast<Layout>(layout), kColours[static_cast<size_t>(colours)]);
    return t;
}

}  // namespace content
