#pragma once

#include <string>

struct SDL_Renderer;

namespace app {

// Draws the current frame off screen with the software renderer and writes it as a PNG.
bool writeHeadlessScreenshot(const std::string& path, int width, int height, std::string& error);
// Writes what the window's renderer holds now.
bool writeRendererScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace app
