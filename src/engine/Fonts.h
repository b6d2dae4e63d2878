#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's typeface, DejaVu Sans: its two files read once, a font a weight and size.
namespace Fonts {
// The font files looked for among the game's assets; the game cannot start without them.
std::string regularPath();
std::string boldPath();
// Empty when both files are there, else one line saying what is missing.
std::string checkInstalled();
// The calling thread's font of that weight, at that size: each thread has its own.
TTF_Font* get(int pixelSize, bool bold);
// Closes the calling thread's fonts (a thread's fonts also close when it ends).
void closeAll();
}  // namespace Fonts

}  // namespace engine
