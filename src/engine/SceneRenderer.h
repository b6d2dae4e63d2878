#pragma once

#include <memory>

struct SDL_Renderer;

namespace engine {

class GpuTextures;

// Draws the active scene onto one SDL renderer: the camera's clear colour, the world's
// renderers from far to near, then the canvases. Keeps that renderer's texture copies.
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(int width, int height);
    const GpuTextures& textures() const { return *textures_; }
    // The renderer calls the last frame took: each is one batch of geometry.
    int drawsLastFrame() const { return draws_; }

  private:
    SDL_Renderer* renderer_;
    std::unique_ptr<GpuTextures> textures_;
    int draws_ = 0;
};

}  // namespace engine
