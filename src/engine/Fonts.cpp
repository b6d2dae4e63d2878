#include "engine/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace engine {

namespace Fonts {

namespace {
// FreeType's library is shared by every font, so fonts open and close one at a time; each
// thread has font objects of its own, since a font keeps its current size and caches.
std::mutex& libraryMutex() {
    static std::mutex m;
    return m;
}

struct ThreadFonts {
    std::map<bool, TTF_Font*> open;  // by weight; null when it could not be opened
    bool initialised = false;

    void close() {
        std::lock_guard lock(libraryMutex());
        for (auto& [bold, font] : open)
            if (font) TTF_CloseFont(font);
        open.clear();
        if (initialised) TTF_Quit();  // counted: the library goes with its last user
        initialised = false;
    }
    ~ThreadFonts() { close(); }
};

ThreadFonts& threadFonts() {
    thread_local ThreadFonts fonts;
    return fonts;
}

bool readable(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}
}  // namespace

std::string regularPath() {
    return Assets::path("fonts/DejaVuSans.ttf");
}
std::string boldPath() {
    return Assets::path("fonts/DejaVuSans-Bold.ttf");
}

std::string checkInstalled() {
    for (const std::string& p : {regularPath(), boldPath()})
        if (!readable(p))
            return "the font file " + p +
                   " is missing from the game's assets; build the game again (the build copies "
                   "it from the fonts-dejavu-core package)";
    return "";
}

TTF_Font* get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    // One open font a weight, resized on demand: every size of a face shares its file data.
    ThreadFonts& mine = threadFonts();
    auto it = mine.open.find(bold);
    TTF_Font* font = it != mine.open.end() ? it->second : nullptr;
    if (it == mine.open.end()) {
        std::lock_guard lock(libraryMutex());
        if (!mine.initialised && TTF_Init() != 0) {
            Debug::logError(std::string("Text cannot be drawn: ") + TTF_GetError());
            return mine.open[bold] = nullptr;
        }
        mine.initialised = true;
        SDL_RWops* file = SDL_RWFromFile((bold ? boldPath() : regularPath()).c_str(), "rb");
        font = file ? TTF_OpenFontRW(file, 1, pixelSize) : nullptr;
        if (!font)
            Debug::logError("The font " + (bold ? boldPath() : regularPath()) +
                            " cannot be opened");
        else
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        mine.open[bold] = font;
    }
    if (font) TTF_SetFontSize(font, pixelSize);
    return font;
}

void closeAll() {
    threadFonts().close();
}

}  // namespace Fonts

}  // namespace engine
