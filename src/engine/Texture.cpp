#include "engine/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
uint8_t byte(float v) {
    return static_cast<uint8_t>(Mathf::clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      id_(nextTextureId++),
      pixels_(static_cast<size_t>(width_) * height_, 0u) {}

std::shared_ptr<Texture> Texture::toBePainted() {
    // Everything comes with the painting: nothing is allocated on the asker's thread.
    return std::shared_ptr<Texture>(new Texture(Unpainted{}));
}

Texture::Texture(Unpainted) : width_(1), height_(1), id_(nextTextureId++), painted_(false) {}

void Texture::finishPainting(Texture&& painted) {
    name_ = std::move(painted.name_);
    width_ = painted.width_;
    height_ = painted.height_;
    pixels_ = std::move(painted.pixels_);
    ++version_;
    painted_.open();
}

// Memory order R, G, B, A on a little-endian machine, which is SDL's RGBA32.
uint32_t Texture::pack(Color c) {
    return static_cast<uint32_t>(byte(c.r)) | static_cast<uint32_t>(byte(c.g)) << 8 |
           static_cast<uint32_t>(byte(c.b)) << 16 | static_cast<uint32_t>(byte(c.a)) << 24;
}

Color Texture::unpack(uint32_t p) {
    return {(p & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f,
            ((p >> 24) & 0xff) / 255.0f};
}

}  // namespace engine
