#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// One frame's drawing as the renderer would be handed it: the clear colour, then batches of
// geometry each with one texture. Kept so that a frame can be compared with the last one
// (FrameDamage) and, when nothing differs, not drawn again.
struct DrawList {
    struct Batch {
        SDL_Texture* texture;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    int width = 0, height = 0;
    SDL_Color clear{0, 0, 0, 255};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // each batch's count from its own first vertex
    std::vector<Batch> batches;

    void reset(int w, int h, SDL_Color clearColor);
    void add(SDL_Texture* texture, const std::vector<SDL_Vertex>& v, const std::vector<int>& i);
    bool uses(const SDL_Texture* texture) const;
    // The screen pixels a batch can touch, clipped to the screen.
    SDL_Rect bounds(const Batch& batch) const;
    // Clears the renderer and hands it every batch, one call each; answers the calls made.
    int play(SDL_Renderer* renderer) const;
    // The same, for the pixels inside `area` alone: the rest of the target is left as it was.
    int playWithin(SDL_Renderer* renderer, const SDL_Rect& area) const;
    void playBatch(SDL_Renderer* renderer, const Batch& batch) const;
};

}  // namespace engine
