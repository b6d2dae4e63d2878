#pragma once

#include <memory>
#include <vector>

#include "engine/DrawList.h"

namespace engine {

class GpuTextures;
struct DrawContext;
struct FrameDamage;

// Draws the active scene onto one SDL renderer: the camera's clear colour, the world's
// renderers from far to near, then the canvases. Keeps that renderer's texture copies.
//
// A frame that would hand the renderer exactly what the last one did is not drawn again:
// `draw` says whether there is a new picture to present. Otherwise only where it differs is
// drawn again, into a copy of the screen kept between frames, and the copy goes to the
// renderer whole. What was presented may be lost (the window exposed, resized or brought
// back): `redrawNext` draws the next one whole.
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool draw(int width, int height);
    void redrawNext() { redraw_ = true; }
    const GpuTextures& textures() const { return *textures_; }
    // The batches of geometry the last frame is made of (shapes in a row with one texture).
    int batchesLastFrame() const { return batches_; }
    // The calls the last frame handed to the renderer: clears, fills, batches and the copy of
    // the kept screen; none when the frame was the same as the one before.
    int callsLastFrame() const { return calls_; }
    // The share of the screen the last frame drew again: 1 for all of it, 0 for none.
    double redrawnShareLastFrame() const { return redrawnShare_; }
    // Off, a frame that differs is drawn whole into the kept screen: the target of a frame
    // drawn in parts, so that the two compare pixel for pixel.
    static inline bool partialRedraw = true;

  private:
    void drawWorld(DrawContext& ctx);
    bool keepScreen(int width, int height);
    static bool canKeepScreen(SDL_Renderer* renderer);
    static double areaShare(const FrameDamage& damage, int width, int height);
    FrameDamage whatDiffers(const std::vector<SDL_Texture*>& refreshed, bool kept) const;
    FrameDamage handOver(DrawContext& ctx, bool kept, bool& intoScreen);
    SDL_Renderer* renderer_;
    std::unique_ptr<GpuTextures> textures_;
    int batches_ = 0, calls_ = 0;
    DrawList frame_, lastFrame_;
    bool redraw_ = true;
    double redrawnShare_ = 0;
    bool canKeepScreen_;
    SDL_Texture* screen_ = nullptr;
    bool screenCurrent_ = false;  // the kept screen holds the last frame shown
    bool shownOnce_ = false;      // a frame has been drawn: the kept screen may be made
    int screenW_ = 0, screenH_ = 0;
};

}  // namespace engine
