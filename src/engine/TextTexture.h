#pragma once

#include <string>

#include "engine/Texture.h"

namespace engine {

// Renders a line (or, given a wrap width, lines) of text in white, for tinting when drawn.
// The text is first made displayable (see DisplayText.h); a line given `cutWidth` is cut to
// it with an ellipsis. Null when nothing is left to draw or the font cannot be opened.
TextureRef renderTextTexture(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0,
                             int wrapAlign = 1 /* 0 left, 1 centre, 2 right */, int cutWidth = 0);

}  // namespace engine
