/*
 * Compares two recorded frames batch by batch and answers which parts of the screen must be drawn
 * again. Frames with another size, clear colour or batch layout are not compared further and count
 * as different everywhere. Otherwise each changed batch adds its old and new bounds, the
 * rectangles are merged, and too many or too large a set falls back to the whole screen.
 */
#include "engine/FrameDamage.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Past this many rectangles, or this share of the screen, drawing it all costs no more.
constexpr size_t kMostRects = 8;
// On a 1000 by 1000 screen, more than 600000 damaged pixels means everywhere.
constexpr double kMostShare = 0.6;

// Equal counts are what let sameContent read both batches using the counts of one.
bool sameShape(const DrawList::Batch& a, const DrawList::Batch& b) {
    return a.vertexCount == b.vertexCount && a.indexCount == b.indexCount;
}

// Needs batches that passed sameShape, or it could read past the end of the second. Bytes are
// compared, so 0.0 against -0.0 counts as a change, which costs only a redraw.
bool sameContent(const DrawList& x, const DrawList::Batch& a, const DrawList& y,
                 const DrawList::Batch& b) {
    return a.texture == b.texture &&
           std::memcmp(x.vertices.data() + a.firstVertex, y.vertices.data() + b.firstVertex,
                       sizeof(SDL_Vertex) * static_cast<size_t>(a.vertexCount)) == 0 &&
           std::memcmp(x.indices.data() + a.firstIndex, y.indices.data() + b.firstIndex,
                       sizeof(int) * static_cast<size_t>(a.indexCount)) == 0;
}

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

// Overlapping rectangles become one, so that no pixel is drawn twice.
void merge(std::vector<SDL_Rect>& rects) {
    // Starts over after each join, because the larger rectangle may now touch one already passed.
    // With x spans 0-10, 20-30 and 5-25 at the same height, the first and third become 0-25, which
    // then meets the second. Each join removes a rectangle, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (SDL_HasIntersection(&rects[i], &rects[j])) {
                    rects[i] = joined(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
}

}  // namespace

FrameDamage FrameDamage::between(const DrawList& last, const DrawList& now,
                                 const std::vector<SDL_Texture*>& refreshed) {
    FrameDamage damage;
    bool comparable =
        last.width == now.width && last.height == now.height && last.clear.r == now.clear.r &&
        last.clear.g == now.clear.g && last.clear.b == now.clear.b &&
        last.batches.size() == now.batches.size() &&
        std::equal(last.batches.begin(), last.batches.end(), now.batches.begin(), sameShape);
    if (!comparable) {
        damage.everywhere = true;
        return damage;
    }
    auto add = [&](SDL_Rect r) {
        // A batch wholly off the screen has bounds of no size and adds no damage.
        if (r.w > 0 && r.h > 0) damage.rects.push_back(r);
    };
    for (size_t i = 0; i < now.batches.size(); ++i) {
        const DrawList::Batch &was = last.batches[i], &is = now.batches[i];
        // A refreshed texture keeps its pointer while its pixels change, which comparing the
        // batches cannot show.
        bool repainted =
            std::find(refreshed.begin(), refreshed.end(), is.texture) != refreshed.end();
        if (!repainted && sameContent(last, was, now, is)) continue;
        add(last.bounds(was));
        add(now.bounds(is));
    }
    merge(damage.rects);
    // The sum counts no pixel twice, because the rectangles have just been merged apart.
    double area = 0;
    for (const SDL_Rect& r : damage.rects) area += static_cast<double>(r.w) * r.h;
    if (damage.rects.size() > kMostRects ||
        area > kMostShare * static_cast<double>(now.width) * now.height) {
        damage.rects.clear();
        damage.everywhere = true;
    }
    return damage;
}

}  // namespace engine
