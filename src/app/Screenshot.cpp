/*
 * Writes pictures of the game as PNG files in two ways. HeadlessScreen draws the scene with a
 * software renderer into a surface of its own, while writeRendererScreenshot copies the pixels
 * back from a renderer that already exists. Both end in savePng, and a failure returns false with
 * the library's message in error.
 */
#include "app/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/SceneRenderer.h"

namespace app {

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    // A static local, so the PNG support is set up once, at the first save.
    static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)pngReady;
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

HeadlessScreen::HeadlessScreen() = default;

HeadlessScreen::~HeadlessScreen() {
    // The scene renderer was built on renderer_, and renderer_ draws into surface_, so they are
    // released in the reverse order of their making.
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessScreen::ensureSize(int width, int height, std::string& error) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared so that, if no new surface can be made, the check below sees the failure and the
    // destructor does not destroy the old renderer again.
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    scene_ = std::make_unique<engine::SceneRenderer>(renderer_);
    return true;
}

bool HeadlessScreen::draw(int width, int height, std::string& error) {
    if (!ensureSize(width, height, error)) return false;
    scene_->redrawNext();  // a picture is asked for: the whole of it, however like the last
    scene_->draw(width, height);
    // Drawing calls may still be queued; presenting carries them out, so surface_ holds the
    // finished picture before it is saved.
    SDL_RenderPresent(renderer_);
    return true;
}

bool HeadlessScreen::screenshot(const std::string& path, int width, int height,
                                std::string& error) {
    return draw(width, height, error) && savePng(surface_, path, error);
}

bool writeRendererScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    // The size in output pixels, which can differ from the window's size on high-density displays.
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
