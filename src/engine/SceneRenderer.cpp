#include "engine/SceneRenderer.h"

#include <SDL.h>

#include "engine/Camera.h"

namespace engine {

namespace {
Uint8 channel(float v) {
    return static_cast<Uint8>(Mathf::clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

void SceneRenderer::draw(SDL_Renderer* renderer, int /*width*/, int /*height*/) {
    Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor : Color::rgb8(24, 36, 28);
    SDL_SetRenderDrawColor(renderer, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderClear(renderer);
}

}  // namespace engine
