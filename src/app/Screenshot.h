#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class SceneRenderer;
}

namespace app {

// An off-screen software renderer of the headless screen's size, kept between shots so that
// textures are uploaded once.
class HeadlessScreen {
  public:
    HeadlessScreen();
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // Draws the current frame and writes it as a PNG.
    bool screenshot(const std::string& path, int width, int height, std::string& error);
    // Draws the current frame only (benchmarks).
    bool draw(int width, int height, std::string& error);

  private:
    bool ensureSize(int width, int height, std::string& error);
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SceneRenderer> scene_;
};

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);
// Writes what the window's renderer holds now.
bool writeRendererScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace app
