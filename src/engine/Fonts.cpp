#include "engine/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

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

// Each size of a weight is a font of its own, so that its rendered glyphs stay cached while
// other sizes are drawn; every size reads the weight's file from memory, read once.
struct ThreadFonts {
    std::map<bool, std::vector<uint8_t>> files;      // by weight; empty when unreadable
    std::map<std::pair<bool, int>, TTF_Font*> open;  // by weight and size; null: cannot open
    bool initialised = false;

    void close() {
        std::lock_guard lock(libraryMutex());
        for (auto& [which, font] : open)
            if (font) TTF_CloseFont(font);
        open.clear();
        files.clear();
        if (initialised) TTF_Quit();  // counted: the library goes with its last user
        initialised = false;
    }
    ~ThreadFonts() { close(); }
};

std::vector<uint8_t> readWhole(const std::string& path) {
    std::vector<uint8_t> bytes;
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return bytes;
    Sint64 size = SDL_RWsize(f);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        if (SDL_RWread(f, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(f);
    return bytes;
}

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
    ThreadFonts& mine = threadFonts();
    auto it = mine.open.find({bold, pixelSize});
    if (it != mine.open.end()) return it->second;
    std::lock_guard lock(libraryMutex());
    TTF_Font*& font = mine.open[{bold, pixelSize}];
    if (!mine.initialised && TTF_Init() != 0) {
        Debug::logError(std::string("Text cannot be drawn: ") + TTF_GetError());
        return font = nullptr;
    }
    mine.initialised = true;
    const std::string path = bold ? boldPath() : regularPath();
    if (!mine.files.count(bold)) mine.files[bold] = readWhole(path);
    const std::vector<uint8_t>& file = mine.files[bold];
    SDL_RWops* data =
        file.empty() ? nullptr : SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    font = data ? TTF_OpenFontRW(data, 1, pixelSize) : nullptr;
    if (!font)
        Debug::logError("The font " + path + " cannot be opened at " + std::to_string(pixelSize) +
                        " pixels");
    else
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

void closeAll() {
    threadFonts().close();
}

}  // namespace Fonts

}  // namespace engine
