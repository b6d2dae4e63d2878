#pragma once

#include <memory>

#include "engine/DrawList.h"

namespace engine {

class GpuTextures;
struct DrawContext;

// Draws the active scene onto one SDL renderer: the camera's clear colour, the world's
// renderers from far to near, then the canvases. Keeps that renderer's texture copies.
//
// A frame that would hand the renderer exactly what the last one did is not drawn again:
// `draw` says whether there is a new picture to present. What was presented may be lost
// (the window exposed, resized or brought back): `redrawNext` draws the next one whatever.
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool draw(int width, int height);
    void redrawNext() { redraw_ = true; }
    const GpuTextures& textures() const { return *textures_; }
    // The renderer calls the last frame took: each is one batch of geometry.
    int drawsLastFrame() const { return draws_; }

  private:
    void drawWorld(DrawContext& ctx);
    SDL_Renderer* renderer_;
    std::unique_ptr<GpuTextures> textures_;
    int draws_ = 0;
    DrawList frame_, lastFrame_;
    bool redraw_ = true;
};

}  // namespace engine
