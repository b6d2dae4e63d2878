#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Texture.h"

namespace engine {

// What the game makes for itself (pictures, sounds) kept between runs in the data folder, so
// that a second start makes nothing. Each thing is a file under its key holding the content
// version that made it and a checksum: a file of another version is made again and kept over
// the old one; a damaged one too, with an error line. Without a folder nothing is kept.
// Safe from any thread; its error lines are written by the main thread (`reportProblems`).
namespace DiskCache {

void open(const std::string& folder, const std::string& contentVersion);
void close();
bool enabled();

std::optional<std::vector<uint8_t>> load(const std::string& key);
void store(const std::string& key, const std::vector<uint8_t>& payload);

// A picture or a sound from the cache, or else made by `make` and kept.
TextureRef picture(const std::string& key, const std::function<TextureRef()>& make);
ClipRef clip(const std::string& key, const std::function<ClipRef()>& make);

// Writes the error lines of what went wrong on other threads; the engine calls it each frame.
void reportProblems();

// The file a key is kept in, for tests.
std::string fileFor(const std::string& key);

}  // namespace DiskCache

}  // namespace engine
