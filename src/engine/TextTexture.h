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

// The same picture, shared: labels showing the same text alike share one rendering, and the
// texts shown last are kept (within a budget of pixels) for the screens that show them
// again, so a screen seen before renders none of its texts. Safe from any thread.
namespace SharedText {
TextureRef get(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0,
               int wrapAlign = 1, TextFit fit = {});
void dropKept();     // low memory: only what labels show stays
size_t keptBytes();  // for tests
int renderings();    // texts rendered so far, for tests
constexpr size_t budgetBytes = 8u << 20;
}  // namespace SharedText

}  // namespace engine
