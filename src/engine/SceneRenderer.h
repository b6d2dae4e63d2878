#pragma once

struct SDL_Renderer;

namespace engine {

// Draws the current frame of the active scene onto an SDL renderer of the screen's size.
class SceneRenderer {
  public:
    void draw(SDL_Renderer* renderer, int width, int height);
};

}  // namespace engine
