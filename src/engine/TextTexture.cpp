/*
 * Draws text into textures and shares them between callers that ask for the same text in the same
 * style. A request to SharedText::get() first looks for a live texture under its full key and
 * calls renderTextTexture() only on a miss. Weak references find textures still in use anywhere,
 * while a list of strong ones keeps recent textures alive within a byte budget. One mutex guards
 * both, together with the counters.
 */
#include "engine/TextTexture.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/DisplayText.h"
#include "engine/Fonts.h"

namespace engine {

namespace {
// A failed measurement gives 0, which the callers here take as fitting.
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
    // Shrinking is for unwrapped text only, and only when the caller allows a size below the one
    // asked for.
    if (fit.width > 0 && wrapWidth == 0 && fit.smallest > 0 && fit.smallest < pixelSize) {
        // Smaller in proportion, then a pixel at a time for the glyphs' rounding.
        int width = widthOf(font, text);
        if (width > fit.width) {
            // For example, text 300 wide at size 40 with room for 200 starts at 40 * 200 / 300 =
            // 26. The loop then steps down while it is still too wide, but never below
            // fit.smallest.
            int size = std::max(fit.smallest, pixelSize * fit.width / width);
            TTF_Font* smaller = Fonts::get(size, bold);
            while (smaller && size > fit.smallest && widthOf(smaller, text) > fit.width)
                smaller = Fonts::get(--size, bold);
            if (smaller) font = smaller;
        }
    }
    // Comes after shrinking so that candidates are measured in the font finally chosen; text still
    // too wide at the smallest size is cut here.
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
    // The copy below reads each pixel as one 32-bit value, so the surface must have four bytes per
    // pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>("text:" + text, rgba->w, rgba->h);
    // Copied row by row because a surface's pitch may be larger than its width in bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                      y * rgba->pitch),
                    rgba->w, texture->pixels() + static_cast<size_t>(y) * rgba->w);
    SDL_FreeSurface(rgba);
    return texture;
}

namespace SharedText {

namespace {

using Key = std::tuple<std::string, int, bool, int, int, int, int, bool>;

struct Cache {
    std::mutex mutex;
    std::map<Key, std::weak_ptr<Texture>> shown;  // every text some label may still show
    std::list<std::pair<Key, TextureRef>> kept;   // the last ones asked for, newest first
    size_t keptBytes = 0;
    int renderings = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

size_t bytesOf(const TextureRef& t) {
    return static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
}

// Keeps `texture` as the newest, letting the oldest go past the budget. Under the lock.
void keep(Cache& c, const Key& key, const TextureRef& texture) {
    // A key already kept only moves to the front; its bytes were counted when it was added.
    for (auto it = c.kept.begin(); it != c.kept.end(); ++it)
        if (it->first == key) {
            c.kept.splice(c.kept.begin(), c.kept, it);
            return;
        }
    c.kept.emplace_front(key, texture);
    c.keptBytes += bytesOf(texture);
    // The newest entry stays even if it exceeds the budget by itself.
    while (c.keptBytes > budgetBytes && c.kept.size() > 1) {
        c.keptBytes -= bytesOf(c.kept.back().second);
        c.kept.pop_back();
    }
}

}  // namespace

TextureRef get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int wrapAlign,
               TextFit fit) {
    Key key{text, pixelSize, bold, wrapWidth, wrapAlign, fit.width, fit.smallest, fit.cut};
    Cache& c = cache();
    {
        // The lock covers the lookup only and is released before the text is rendered.
        std::lock_guard lock(c.mutex);
        auto found = c.shown.find(key);
        if (found != c.shown.end())
            if (TextureRef t = found->second.lock()) {
                keep(c, key, t);
                return t;
            }
    }
    TextureRef made = renderTextTexture(text, pixelSize, bold, wrapWidth, wrapAlign, fit);
    // A failure, or text with nothing to draw, is not remembered, so the next request tries again.
    if (!made) return nullptr;
    std::lock_guard lock(c.mutex);
    ++c.renderings;
    for (auto it = c.shown.begin(); it != c.shown.end();)  // forget what nobody shows
        it = it->second.expired() ? c.shown.erase(it) : std::next(it);
    c.shown[key] = made;
    keep(c, key, made);
    return made;
}

// Textures a caller still holds live on, and get() can still find them through the weak
// references.
void dropKept() {
    std::lock_guard lock(cache().mutex);
    cache().kept.clear();
    cache().keptBytes = 0;
}

int renderings() {
    std::lock_guard lock(cache().mutex);
    return cache().renderings;
}

size_t keptBytes() {
    std::lock_guard lock(cache().mutex);
    return cache().keptBytes;
}

}  // namespace SharedText

}  // namespace engine
