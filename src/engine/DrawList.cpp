/*
 * Stores a frame as one shared vertex array and one shared index array, with batches that mark out
 * slices of them. A frame starts with reset, grows by add in drawing order, and is then sent to
 * the renderer whole by play or in part by playWithin. Both go through playBatch, so a slice is
 * read the same way in either case. The bounds of a batch decide whether playWithin sends it.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::reset(int w, int h, SDL_Color clearColor) {
    width = w;
    height = h;
    clear = clearColor;
    vertices.clear();
    indices.clear();
    batches.clear();
}

void DrawList::add(SDL_Texture* texture, const std::vector<SDL_Vertex>& v,
                   const std::vector<int>& i) {
    // The starts are the array sizes before the new data goes in, so this comes ahead of the
    // inserts. After a first batch of 4 vertices and 6 indices, the second starts at vertex 4 and
    // index 6.
    batches.push_back({texture, static_cast<int>(vertices.size()), static_cast<int>(v.size()),
                       static_cast<int>(indices.size()), static_cast<int>(i.size())});
    vertices.insert(vertices.end(), v.begin(), v.end());
    indices.insert(indices.end(), i.begin(), i.end());
}

bool DrawList::uses(const SDL_Texture* texture) const {
    return std::any_of(batches.begin(), batches.end(),
                       [texture](const Batch& b) { return b.texture == texture; });
}

void DrawList::playBatch(SDL_Renderer* renderer, const Batch& b) const {
    // The vertex pointer is moved to the batch's first vertex, which is why its indices can count
    // from 0 and are stored unchanged.
    SDL_RenderGeometry(renderer, b.texture, vertices.data() + b.firstVertex, b.vertexCount,
                       indices.data() + b.firstIndex, b.indexCount);
}

int DrawList::play(SDL_Renderer* renderer) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    for (const Batch& b : batches) playBatch(renderer, b);
    // The clear counts as a call, so three batches answer 4.
    return 1 + static_cast<int>(batches.size());
}

SDL_Rect DrawList::bounds(const Batch& b) const {
    // The box starts inside out. A batch without vertices leaves it so, and the clamps at the end
    // turn it into a rectangle of no size.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < b.vertexCount; ++i) {
        const SDL_FPoint& p = vertices[static_cast<size_t>(b.firstVertex + i)].position;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // A pixel wider each way, for the rasteriser's rounding.
    int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    // Points from x 10.2 to 19.5 give left 9 and right 21, a width of 12.
    int right = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
    int bottom = std::min(height, static_cast<int>(std::ceil(y1)) + 1);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

int DrawList::playWithin(SDL_Renderer* renderer, const SDL_Rect& area) const {
    SDL_RenderSetClipRect(renderer, &area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    // SDL_RenderClear ignores the clip rectangle and would wipe the whole target, so the
    // background is filled in as a rectangle.
    SDL_RenderFillRect(renderer, &area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // untextured shapes blend
    // A batch wholly outside would be clipped away: it is not handed over at all.
    int calls = 1;
    for (const Batch& b : batches) {
        SDL_Rect box = bounds(b);
        if (!SDL_HasIntersection(&area, &box)) continue;
        playBatch(renderer, b);
        ++calls;
    }
    // The clip is renderer state and would otherwise cut off whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
    return calls;
}

}  // namespace engine
