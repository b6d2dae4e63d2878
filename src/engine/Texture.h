#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MadeLatch.h"
#include "engine/Math.h"

namespace engine {

// A picture in memory, RGBA with 8 bits a channel, row by row from the top. The renderer
// uploads it once and again only after `touch()`.
//
// A picture painted on a worker thread may be handed out before it is painted: made with
// `toBePainted`, it has its identity at once and its name, size and pixels when the worker
// calls `finishPainting`. Reading any of those waits until then, which costs one check for
// every other picture. Writing is for the painter of a picture of its own.
class Texture {
  public:
    Texture(std::string name, int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> toBePainted();
    // Takes everything of `painted` from any thread, and wakes the waiters.
    void finishPainting(Texture&& painted);
    bool painted() const { return painted_.made(); }
    void waitUntilPainted() const { painted_.wait(); }

    const std::string& name() const { return waited(name_); }
    int width() const { return waited(width_); }
    int height() const { return waited(height_); }
    uint64_t id() const { return id_; }
    uint32_t version() const { return waited(version_); }

    uint32_t* pixels() { return pixels_.data(); }
    const uint32_t* pixels() const { return waited(pixels_).data(); }
    uint32_t& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    uint32_t at(int x, int y) const { return waited(pixels_)[static_cast<size_t>(y) * width_ + x]; }
    // Call after changing pixels, so the copy on the graphics side is refreshed.
    void touch() { ++version_; }

    static uint32_t pack(Color c);
    static Color unpack(uint32_t p);

  private:
    struct Unpainted {};
    explicit Texture(Unpainted);
    template <class T>
    const T& waited(const T& field) const {
        waitUntilPainted();
        return field;
    }
    std::string name_;
    int width_, height_;
    uint64_t id_;
    uint32_t version_ = 0;
    std::vector<uint32_t> pixels_;
    MadeLatch painted_;
};

using TextureRef = std::shared_ptr<Texture>;

// What a renderer draws with; shared, so changing one material changes every user of it.
struct Material {
    TextureRef mainTexture;
    Color color{1, 1, 1, 1};
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(TextureRef texture, Color color = {1, 1, 1, 1}) {
    return std::make_shared<Material>(Material{std::move(texture), color});
}

}  // namespace engine
