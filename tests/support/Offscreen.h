#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneRenderer.h"
#include "engine/Texture.h"

namespace testing_support {

// Draws the current scene with the software renderer into memory, to read pixels back.
class Offscreen {
  public:
    Offscreen(engine::Engine& engine, int w, int h) : w_(w), h_(h) {
        engine.setScreenSize(w, h);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        scene_ = std::make_unique<engine::SceneRenderer>(renderer_);
    }
    ~Offscreen() {
        scene_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // False when the frame was the same as the last and the surface was left as it was.
    bool render() {
        bool drawn = scene_->draw(w_, h_);
        SDL_RenderPresent(renderer_);
        return drawn;
    }
    void redrawNext() { scene_->redrawNext(); }
    engine::Color at(int x, int y) const {
        auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return engine::Texture::unpack(reinterpret_cast<const uint32_t*>(row)[x]);
    }
    const engine::SceneRenderer& scene() const { return *scene_; }
    // The whole frame, row by row, for comparing two frames.
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> out(static_cast<size_t>(w_) * static_cast<size_t>(h_));
        for (int y = 0; y < h_; ++y) {
            auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
            std::copy_n(row, w_, out.begin() + static_cast<ptrdiff_t>(y) * w_);
        }
        return out;
    }

  private:
    int w_, h_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<engine::SceneRenderer> scene_;
};

// Colours compare within a few steps of 255.
inline bool near(engine::Color a, engine::Color b, float eps = 0.03f) {
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps &&
           std::fabs(a.b - b.b) <= eps;
}

}  // namespace testing_support
