/*
 * Turns shapes into triangles, gathers them into batches for an SDL renderer, and keeps that
 * renderer's textures in step with the pictures they copy. A shape fills vertices_ and indices_
 * with its own geometry, then submit joins it to the waiting batch, flushing that batch first if
 * the texture differs. Until handOver runs, flushed batches only collect in the draw list;
 * afterwards each is also played at once. The two classes meet in beforeRefresh, which deals with
 * drawing that still needs a texture's old pixels before upload overwrites them.
 */
#include "engine/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

GpuTextures::~GpuTextures() {
    for (auto& [id, e] : entries_)
        if (e.gpu) SDL_DestroyTexture(e.gpu);
}

namespace {
// Averages each 2x2 block, weighting colour by coverage so that clear pixels add no fringe.
TextureRef halved(const Texture& src) {
    // A side of one pixel stays one pixel, and the clamped reads below then take that pixel twice.
    // With an odd side above one, the last row or column is left out: 5 becomes 2, read from 0 to
    // 3.
    int w = std::max(1, src.width() / 2), h = std::max(1, src.height() / 2);
    auto out = std::make_shared<Texture>(src.name() + "/2", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    Color c = Texture::unpack(src.at(std::min(src.width() - 1, 2 * x + dx),
                                                     std::min(src.height() - 1, 2 * y + dy)));
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            // The colour sums are already weighted by alpha, so they are divided by the alpha sum,
            // while alpha itself is averaged over four. One opaque red pixel among three clear
            // ones gives full red at alpha 0.25. A fully clear block skips the division by zero.
            out->at(x, y) = a > 0 ? Texture::pack({r / a, g / a, b / a, a / 4}) : 0u;
        }
    return out;
}
}  // namespace

// Creates the SDL texture on first use and reuses it for later versions. If creation fails the
// entry keeps no texture, so the next get tries again.
SDL_Texture* GpuTextures::upload(Entry& e, const Texture& picture, uint32_t version) {
    if (!e.gpu) {
        e.gpu = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  picture.width(), picture.height());
        if (!e.gpu) return nullptr;
        SDL_SetTextureBlendMode(e.gpu, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.gpu, SDL_ScaleModeLinear);
    }
    // Must come before the update: batches hold only the texture pointer, so waiting ones would
    // otherwise be drawn with the new pixels.
    if (beforeRefresh_) beforeRefresh_(e.gpu);
    SDL_UpdateTexture(e.gpu, nullptr, picture.pixels(), picture.width() * 4);
    e.version = version;
    ++uploads_;
    return e.gpu;
}

SDL_Texture* GpuTextures::get(const TextureRef& texture, float pixelsAcross) {
    if (!texture) return nullptr;
    // The version and pixels are read below, so painting has to be finished first.
    texture->waitUntilPainted();
    int level = 0;
    // Each level halves the width, up to three times. A picture 256 wide shown 50 across goes to
    // 128, then 64, and stops at level 2 because 64 is not over 100. A size of 0 keeps the full
    // picture.
    for (float across = static_cast<float>(texture->width());
         pixelsAcross > 0 && level < 3 && across > 2 * pixelsAcross && across >= 16; across /= 2)
        ++level;
    // Four slots for each texture id, one for each level from 0 to 3, so sizes in use side by side
    // do not replace one another.
    Entry& e = entries_[texture->id() * 4 + static_cast<uint64_t>(level)];
    if (e.gpu && e.version == texture->version()) return e.gpu;
    // Held weakly, so the cache does not keep the picture alive and dropUnused can tell when its
    // last owner has gone.
    e.source = texture;
    if (level == 0) return upload(e, *texture, texture->version());
    e.reduced = halved(*texture);
    for (int l = 1; l < level; ++l) e.reduced = halved(*e.reduced);
    return upload(e, *e.reduced, texture->version());
}

void GpuTextures::dropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            if (it->second.gpu) SDL_DestroyTexture(it->second.gpu);
            // Erasing gives the next valid iterator, so the loop must not step forward as well.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Color DrawContext::sdlColor(Color c) {
    // Adding a half rounds to the nearest step instead of down: 0.5 gives 128.
    auto b = [](float v) { return static_cast<Uint8>(Mathf::clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

namespace {
SDL_Vertex vertex(Vec2 p, SDL_Color c, Vec2 uv = {0, 0}) {
    return {{p.x, p.y}, c, {uv.x, uv.y}};
}

// Keeps the colour and clears only alpha, so an edge blended towards it does not darken on the way
// out.
Color faded(Color c) {
    return {c.r, c.g, c.b, 0};
}

int segmentsFor(float radius) {
    // A radius of 100 gives 60 segments; the limits keep small circles round and large ones
    // affordable.
    return std::clamp(static_cast<int>(radius * 0.6f), 20, 160);
}
}  // namespace

// Moves the finished shape into the waiting batch. Its indices count from its own first vertex, so
// they are shifted by the vertices already there: after a waiting quad, index 2 becomes 6.
void DrawContext::submit(SDL_Texture* texture) {
    if (vertices_.empty()) return;
    if (texture != batchTexture_ || !batching) flush();
    batchTexture_ = texture;
    int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices_.begin(), vertices_.end());
    for (int i : indices_) batchIndices_.push_back(base + i);
    vertices_.clear();
    indices_.clear();
    if (!batching) flush();
}

// The list receives each batch whether live or not, so it ends up holding the whole frame.
// Clearing the texture afterwards leaves no batch tied to it.
void DrawContext::flush() {
    if (!batchVertices_.empty()) {
        list_.add(batchTexture_, batchVertices_, batchIndices_);
        if (live_) {
            list_.playBatch(sdl, list_.batches.back());
            ++calls;
        }
        ++batches;
    }
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

void DrawContext::handOver() {
    // Flushing while live_ is still false only adds the waiting batch to the list, and play then
    // draws it with the rest. Setting live_ earlier would draw that batch twice.
    flush();
    if (live_) return;
    calls += list_.play(sdl);
    live_ = true;
}

// Before the handover, a texture used in the list or the waiting batch forces the whole frame so
// far out. Once live, earlier batches have been played already, so only a waiting batch with this
// texture needs flushing.
void DrawContext::beforeRefresh(SDL_Texture* texture) {
    refreshed_.push_back(texture);
    if (!live_ && (texture == batchTexture_ || list_.uses(texture)))
        handOver();
    else if (texture == batchTexture_)
        flush();
}

void DrawContext::disc(Vec2 c, float radius, Color color, SDL_Texture* texture, float angle) {
    if (radius <= 0.05f) return;
    const int n = segmentsFor(radius);
    const float feather = smoothEdges() ? 1.0f : 0.0f;
    // The feather straddles the true edge: a radius of 10 is solid to 9.5 and fades out at 10.5.
    const float inner = std::max(0.0f, radius - feather * 0.5f);
    SDL_Color solid = sdlColor(color), clear = sdlColor(faded(color));
    vertices_.push_back(vertex(c, solid, {0.5f, 0.5f}));
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * Mathf::PI * i / n;
        Vec2 dir{std::cos(a), -std::sin(a)};
        // The texture turns with the disc: sample at the unrotated angle.
        Vec2 uv{0.5f + 0.5f * std::cos(a - angle), 0.5f - 0.5f * std::sin(a - angle)};
        vertices_.push_back(vertex(c + dir * inner, solid, uv));
        if (feather > 0)
            vertices_.push_back(vertex(c + dir * (radius + feather * 0.5f), clear, uv));
    }
    const int stride = feather > 0 ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        // Vertex 0 is the centre and each step adds one rim vertex, or two when feathered. The
        // remainder joins the last step back to the first, closing the circle without a duplicate
        // vertex.
        int a = 1 + i * stride, b = 1 + ((i + 1) % n) * stride;
        indices_.insert(indices_.end(), {0, a, b});
        if (feather > 0) indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    submit(texture);
}

void DrawContext::discWedge(Vec2 c, float radius, float fraction, Color color,
                            SDL_Texture* texture) {
    fraction = Mathf::clamp01(fraction);
    if (fraction <= 0 || radius <= 0.05f) return;
    if (fraction >= 1) return disc(c, radius, color, texture, 0);
    SDL_Color solid = sdlColor(color);
    const int n = std::max(4, static_cast<int>(segmentsFor(radius) * fraction));
    vertices_.push_back(vertex(c, solid, {0.5f, 0.5f}));
    // An open arc needs one more rim point than it has segments, hence the inclusive end and no
    // wrapping back to the start.
    for (int i = 0; i <= n; ++i) {
        float a = 2.0f * Mathf::PI * fraction * i / n;
        Vec2 dir{std::sin(a), -std::cos(a)};
        vertices_.push_back(
            vertex(c + dir * radius, solid, {0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.y}));
    }
    for (int i = 1; i <= n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    submit(texture);
}

void DrawContext::ring(Vec2 c, float inner, float outer, Color color, SDL_Texture* texture) {
    if (outer <= inner || outer <= 0.05f) return;
    const int n = segmentsFor(outer);
    const float f = smoothEdges() ? 0.5f : 0.0f;
    SDL_Color solid = sdlColor(color), clear = sdlColor(faded(color));
    // Four circles bound three bands: fade in, solid, fade out. Radii 20 and 30 with smooth edges
    // give 19.5, 20.5, 29.5 and 30.5. Without smoothing the outer bands have no width.
    const float radii[4] = {std::max(0.0f, inner - f), inner + f, outer - f, outer + f};
    const SDL_Color colors[4] = {clear, solid, solid, clear};
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * Mathf::PI * i / n;
        Vec2 dir{std::cos(a), -std::sin(a)};
        for (int k = 0; k < 4; ++k) {
            // The software renderer refuses texture coordinates outside 0..1.
            float t = std::min(1.0f, radii[k] / outer);
            vertices_.push_back(vertex(c + dir * radii[k], colors[k],
                                       {0.5f + 0.5f * dir.x * t, 0.5f + 0.5f * dir.y * t}));
        }
    }
    for (int i = 0; i < n; ++i) {
        int a = i * 4, b = ((i + 1) % n) * 4;
        for (int k = 0; k < 3; ++k)
            indices_.insert(indices_.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
    }
    submit(texture);
}

void DrawContext::quad(const Vec2 corners[4], Color color, SDL_Texture* texture,
                       const Vec2 uvs[4]) {
    SDL_Color c = sdlColor(color);
    for (int i = 0; i < 4; ++i) vertices_.push_back(vertex(corners[i], c, uvs[i]));
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    submit(texture);
}

void DrawContext::rect(float x, float y, float w, float h, Color color, SDL_Texture* texture,
                       Vec2 uvMin, Vec2 uvMax) {
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    quad(corners, color, texture, uvs);
}

void DrawContext::radialRect(float x, float y, float w, float h, float fraction, Color color,
                             SDL_Texture* texture) {
    fraction = Mathf::clamp01(fraction);
    if (fraction <= 0) return;
    if (fraction >= 1) return rect(x, y, w, h, color, texture);
    Vec2 centre{x + w * 0.5f, y + h * 0.5f};
    SDL_Color c = sdlColor(color);
    // Where a ray from the centre at this angle (0 = up, clockwise) leaves the rectangle.
    auto edge = [&](float a) {
        Vec2 d{std::sin(a), -std::cos(a)};
        float tx = std::fabs(d.x) > 1e-6f ? (w * 0.5f) / std::fabs(d.x) : 1e9f;
        float ty = std::fabs(d.y) > 1e-6f ? (h * 0.5f) / std::fabs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    auto uv = [&](Vec2 p) { return Vec2{(p.x - x) / w, (p.y - y) / h}; };
    vertices_.push_back(vertex(centre, c, {0.5f, 0.5f}));
    const int n = std::max(8, static_cast<int>(96 * fraction));
    for (int i = 0; i <= n; ++i) {
        Vec2 p = edge(2.0f * Mathf::PI * fraction * i / n);
        vertices_.push_back(vertex(p, c, uv(p)));
    }
    for (int i = 1; i <= n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    submit(texture);
}

// Draws a fan from the first point, so the outline must be convex, or at least have every other
// point in clear view of the first. Fewer than three points draw nothing.
void DrawContext::polygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    SDL_Color c = sdlColor(color);
    for (Vec2 p : points) vertices_.push_back(vertex(p, c));
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    submit(nullptr);
}

void DrawContext::line(Vec2 a, Vec2 b, float width, Color colorA, Color colorB) {
    Vec2 d = b - a;
    float len = d.magnitude();
    if (len < 1e-3f) return;
    // A perpendicular of half the width, added on one side and taken off on the other to make a
    // quad centred on the line. The length check above keeps this division away from zero.
    Vec2 n = Vec2{-d.y, d.x} / len * (width * 0.5f);
    SDL_Color ca = sdlColor(colorA), cb = sdlColor(colorB);
    vertices_.insert(vertices_.end(),
                     {vertex(a + n, ca), vertex(b + n, cb), vertex(b - n, cb), vertex(a - n, ca)});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    submit(nullptr);
}

}  // namespace engine
