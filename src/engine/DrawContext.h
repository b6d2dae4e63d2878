#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

// The graphics-side copies of textures for one SDL renderer, made on first use and
// refreshed when a texture's version changes.
class GpuTextures {
  public:
    explicit GpuTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The copy to draw with; given the size it will cover on screen, a halved copy (or one
    // halved again) is used when the picture would shrink by more than half, so that fine
    // detail averages out instead of shimmering.
    SDL_Texture* get(const TextureRef& texture, float pixelsAcross = 0);
    // Called with a copy about to be refreshed, so that drawing still waiting to be handed
    // to the renderer is handed over before its picture changes.
    void setBeforeRefresh(std::function<void(SDL_Texture*)> call) {
        beforeRefresh_ = std::move(call);
    }
    void dropUnused();  // frees copies of textures nobody holds any more
    size_t size() const { return entries_.size(); }
    int uploads() const { return uploads_; }

  private:
    struct Entry {
        std::weak_ptr<Texture> source;
        TextureRef reduced;  // the halved picture this copy was made from, for levels above 0
        SDL_Texture* gpu = nullptr;
        uint32_t version = 0;
    };
    SDL_Texture* upload(Entry& e, const Texture& picture, uint32_t version);
    SDL_Renderer* renderer_;
    std::function<void(SDL_Texture*)> beforeRefresh_;
    std::unordered_map<uint64_t, Entry> entries_;
    int uploads_ = 0;
};

// Everything a renderer needs to draw one frame, with the shapes they are made of. Shapes
// take screen pixels; feathered edges fade over about a pixel for smooth outlines.
//
// The frame is written into a draw list first and handed to the renderer only once it is
// known to differ from the last (`handOver`); a picture refreshed while the frame is drawn
// hands over at once what used its old face.
struct DrawContext {
    DrawContext(SDL_Renderer* renderer, GpuTextures& gpu, DrawList& frame, CameraView camera, int q,
                double game, double real)
        : sdl(renderer),
          textures(gpu),
          width(frame.width),
          height(frame.height),
          view(camera),
          quality(q),
          gameTime(game),
          realTime(real),
          list_(frame) {
        textures.setBeforeRefresh([this](SDL_Texture* t) { beforeRefresh(t); });
    }
    ~DrawContext() {
        flush();
        textures.setBeforeRefresh(nullptr);
    }
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    SDL_Renderer* sdl;
    GpuTextures& textures;
    int width, height;
    CameraView view;
    int quality;  // 0 low, 1 medium, 2 high
    double gameTime;
    double realTime;
    int batches = 0;  // batches of geometry the frame is made of
    int calls = 0;    // calls handed to the renderer so far this frame
    // Shapes in a row with the same texture go to the renderer as one call, in their order, so
    // the picture is the same; off, each goes alone (for comparing the two).
    static inline bool batching = true;

    float unitsPerPixel() const { return view.unitsPerPixel(width, height); }
    Vec2 toScreen(Vec3 world) const { return view.worldToScreen(world, width, height); }
    float toPixels(float worldLength) const { return worldLength / unitsPerPixel(); }
    bool smoothEdges() const { return quality >= 1; }

    void disc(Vec2 centre, float radius, Color color, SDL_Texture* texture, float angleRad);
    // The part of a disc swept clockwise from the top, for round gauges.
    void discWedge(Vec2 centre, float radius, float fraction, Color color, SDL_Texture* texture);
    void ring(Vec2 centre, float inner, float outer, Color color, SDL_Texture* texture = nullptr);
    // Corners clockwise from the top left, with their texture coordinates.
    void quad(const Vec2 corners[4], Color color, SDL_Texture* texture, const Vec2 uvs[4]);
    void rect(float x, float y, float w, float h, Color color, SDL_Texture* texture = nullptr,
              Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    // A wedge of a rectangle, clockwise from the top centre, for round gauges.
    void radialRect(float x, float y, float w, float h, float fraction, Color color,
                    SDL_Texture* texture);
    void polygon(const std::vector<Vec2>& points, Color color);
    void line(Vec2 a, Vec2 b, float width, Color colorA, Color colorB);

    static SDL_Color sdlColor(Color c);
    // Ends the shape batch being gathered, into the list (and to the renderer once handed over).
    void flush();
    // Clears the renderer and hands it the frame so far; what follows goes straight on.
    void handOver();
    bool handedOver() const { return live_; }
    // The pictures refreshed during this frame: where they are drawn differs from the last.
    const std::vector<SDL_Texture*>& refreshed() const { return refreshed_; }

  private:
    void submit(SDL_Texture* texture);
    void beforeRefresh(SDL_Texture* texture);
    DrawList& list_;
    bool live_ = false;
    std::vector<SDL_Texture*> refreshed_;
    std::vector<SDL_Vertex> vertices_;  // the shape being made
    std::vector<int> indices_;
    std::vector<SDL_Vertex> batchVertices_;  // the shapes waiting, all with batchTexture_
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
};

}  // namespace engine
