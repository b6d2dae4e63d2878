#pragma once

#include <string>

#include "engine/Texture.h"

namespace engine {

// How a line of text fits its box: drawn smaller down to `smallest` pixels, then (with
// `cut`) cut with an ellipsis. Zero width: as it comes.
struct TextFit {
    int width = 0;
    int smallest = 0;  // 0: never smaller
    bool cut = false;
};

// Renders a line (or, given a wrap width, lines) of text in white, for tinting when drawn.
// The text is first made displayable (see DisplayText.h); a line is fitted to its box as
// `fit` says. Null when nothing is left to draw or the font cannot be opened.
TextureRef renderTextTexture(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0,
                             int wrapAlign = 1 /* 0 left, 1 centre, 2 right */, TextFit fit = {});

}  // namespace engine
