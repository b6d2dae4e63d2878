#include "engine/TextTexture.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/DisplayText.h"
#include "engine/Fonts.h"

namespace engine {

namespace {
int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}
}  // namespace

TextureRef renderTextTexture(const std::string& raw, int pixelSize, bool bold, int wrapWidth,
                             int wrapAlign, TextFit fit) {
    std::string text = displayable(raw, wrapWidth > 0);
    if (text.empty()) return nullptr;
    TTF_Font* font = Fonts::get(pixelSize, bold);
    if (!font) return nullptr;
    if (fit.width > 0 && wrapWidth == 0 && fit.smallest > 0 && fit.smallest < pixelSize) {
        // Smaller in proportion, then a pixel at a time for the glyphs' rounding.
        int width = widthOf(font, text);
        if (width > fit.width) {
            int size = std::max(fit.smallest, pixelSize * fit.width / width);
            TTF_Font* smaller = Fonts::get(size, bold);
            while (smaller && size > fit.smallest && widthOf(smaller, text) > fit.width)
                smaller = Fonts::get(--size, bold);
            if (smaller) font = smaller;
        }
    }
    if (fit.width > 0 && fit.cut && wrapWidth == 0)
        text = cutToFit(text, [&](const std::string& candidate) {
            return widthOf(font, candidate) <= fit.width;
        });
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn = nullptr;
    if (wrapWidth > 0) {
        TTF_SetFontWrappedAlign(font, wrapAlign == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : wrapAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
        drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapWidth);
    } else {
        drawn = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!drawn) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>("text:" + text, rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                      y * rgba->pitch),
                    rgba->w, texture->pixels() + static_cast<size_t>(y) * rgba->w);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace engine
