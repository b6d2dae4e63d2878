#include "engine/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/Log.h"

namespace engine {

namespace Fonts {

namespace {
std::map<std::pair<int, bool>, TTF_Font*>& cache() {
    static std::map<std::pair<int, bool>, TTF_Font*> fonts;
    return fonts;
}

std::string fontDir() {
    const char* dir = std::getenv("TF_FONT_DIR");  // tests point this at a missing folder
    return dir ? dir : "/usr/share/fonts/truetype/dejavu";
}

bool readable(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}
}  // namespace

std::string regularPath() {
    return fontDir() + "/DejaVuSans.ttf";
}
std::string boldPath() {
    return fontDir() + "/DejaVuSans-Bold.ttf";
}

std::string checkInstalled() {
    for (const std::string& p : {regularPath(), boldPath()})
        if (!readable(p))
            return "the font file " + p + " is missing; install the fonts-dejavu-core package";
    return "";
}

TTF_Font* get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    // One open font a weight, resized on demand: every size of a face shares its file data.
    auto key = std::make_pair(0, bold);
    auto it = cache().find(key);
    TTF_Font* font = it != cache().end() ? it->second : nullptr;
    if (it == cache().end()) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Debug::logError(std::string("Text cannot be drawn: ") + TTF_GetError());
            return cache()[key] = nullptr;
        }
        SDL_RWops* file = SDL_RWFromFile((bold ? boldPath() : regularPath()).c_str(), "rb");
        font = file ? TTF_OpenFontRW(file, 1, pixelSize) : nullptr;
        if (!font)
            Debug::logError("The font " + (bold ? boldPath() : regularPath()) +
                            " cannot be opened");
        else
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        cache()[key] = font;
    }
    if (font) TTF_SetFontSize(font, pixelSize);
    return font;
}

void closeAll() {
    for (auto& [key, font] : cache())
        if (font) TTF_CloseFont(font);
    cache().clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace Fonts

}  // namespace engine
