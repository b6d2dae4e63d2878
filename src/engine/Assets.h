#pragma once

#include <string>

namespace engine {

// The game's own files (its fonts), read through SDL's file streams as a phone reads its
// package's assets.
namespace Assets {
// Where a file of the assets lies. On a phone the path stays relative: SDL reads it from the
// package. On the desktop it is in the "assets" folder beside the program, which the build
// fills, or in the folder that TF_ASSET_DIR names.
std::string path(const std::string& relative);
// The folder itself, ending in a slash (empty on a phone).
std::string folder();
}  // namespace Assets

}  // namespace engine
