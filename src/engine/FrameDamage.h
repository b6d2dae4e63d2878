#pragma once

#include <SDL.h>

#include <vector>

#include "engine/DrawList.h"

namespace engine {

// Where a frame's drawing differs from the last one's, as a few rectangles of screen pixels:
// each batch that moved or changed, at its old place and its new, and each batch drawn with
// a picture refreshed meanwhile. Two frames not made of the same batches differ everywhere.
struct FrameDamage {
    bool everywhere = false;
    std::vector<SDL_Rect> rects;  // apart from one another, inside the screen

    bool none() const { return !everywhere && rects.empty(); }
    static FrameDamage between(const DrawList& last, const DrawList& now,
                               const std::vector<SDL_Texture*>& refreshed);
};

}  // namespace engine
