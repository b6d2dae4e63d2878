// Paints the game's icons for the browser build's web app manifest into a folder:
// icon-192.png, icon-512.png and icon-maskable-512.png.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/Screenshot.h"
#include "content/art/AppIcon.h"

namespace {

bool writeIcon(const std::string& path, int size, bool maskable) {
    engine::TextureRef icon = content::makeAppIcon(size, maskable);
    // The texture's pixels are RGBA bytes in memory order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels(), size, size, 32,
                                                              size * 4, SDL_PIXELFORMAT_RGBA32);
    std::string error = surface ? "" : SDL_GetError();
    bool ok = surface && app::savePng(surface, path, error);
    if (surface) SDL_FreeSurface(surface);
    if (!ok)
        std::fprintf(stderr, "tablefootball_icons: cannot write %s: %s\n", path.c_str(),
                     error.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tablefootball_icons FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    bool ok = writeIcon(folder + "/icon-192.png", 192, false) &&
              writeIcon(folder + "/icon-512.png", 512, false) &&
              writeIcon(folder + "/icon-maskable-512.png", 512, true);
    return ok ? 0 : 1;
}
