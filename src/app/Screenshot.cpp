#include "app/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/SceneRenderer.h"

namespace app {

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)pngReady;
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}
}  // namespace

bool writeHeadlessScreenshot(const std::string& path, int width, int height, std::string& error) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                       &SDL_FreeSurface);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!renderer) {
        error = SDL_GetError();
        return false;
    }
    engine::SceneRenderer().draw(renderer, width, height);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    return savePng(surface.get(), path, error);
}

bool writeRendererScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32),
                       &SDL_FreeSurface);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        error = SDL_GetError();
        return false;
    }
    return savePng(surface.get(), path, error);
}

}  // namespace app
