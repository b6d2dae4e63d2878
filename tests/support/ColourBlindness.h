/*
 * Simulates a colour as seen with one cone type missing, and measures a colour's luminance, so
 * that colours can be compared by number. Both functions take encoded sRGB channels and decode
 * them first, because mixing and weighting light is only right in linear values.
 */
#pragma once

#include <array>
#include <cmath>

#include "engine/Math.h"

namespace testing_support {

// What a colour looks like to a viewer without one kind of cone: the full-severity matrices
// of Machado, Oliveira and Fernandes (2009), applied in linear RGB.
enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };

inline engine::Color seenWith(Deficiency kind, engine::Color c) {
    using Matrix = std::array<std::array<float, 3>, 3>;
    static constexpr Matrix protan{{{0.152286f, 1.052583f, -0.204868f},
                                    {0.114503f, 0.786281f, 0.099216f},
                                    {-0.003882f, -0.048116f, 1.051998f}}};
    static constexpr Matrix deutan{{{0.367322f, 0.860646f, -0.227968f},
                                    {0.280085f, 0.672501f, 0.047413f},
                                    {-0.011820f, 0.042940f, 0.968881f}}};
    static constexpr Matrix tritan{{{1.255528f, -0.076749f, -0.178779f},
                                    {-0.078411f, 0.930809f, 0.147602f},
                                    {0.004733f, 0.691367f, 0.303900f}}};
    const Matrix& m = kind == Deficiency::Protanopia     ? protan
                      : kind == Deficiency::Deuteranopia ? deutan
                                                         : tritan;
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    auto encoded = [](float v) {
        // The matrices can leave the 0 to 1 range: full green through `protan` gives red 1.052583
        // and blue -0.048116, which become 1 and 0.
        v = std::fmin(1.0f, std::fmax(0.0f, v));
        return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
    };
    float in[3] = {linear(c.r), linear(c.g), linear(c.b)}, out[3];
    // Each matrix row sums to about 1, so greys come out as they went in. Alpha takes no part and
    // is passed on unchanged.
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return {encoded(out[0]), encoded(out[1]), encoded(out[2]), c.a};
}

// Relative luminance, 0 to 1, of an encoded colour.
inline float luminance(engine::Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    // The weights sum to 1, so white gives 1 and black 0; alpha is ignored.
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace testing_support
