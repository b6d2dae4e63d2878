#include "engine/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Camera.h"
#include "engine/DrawContext.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"

namespace engine {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(std::make_unique<GpuTextures>(renderer)) {}

SceneRenderer::~SceneRenderer() = default;

// The world's renderers, farthest first; among equals, the older object first.
void SceneRenderer::drawWorld(DrawContext& ctx) {
    struct Item {
        float z;
        uint64_t order;
        const Renderer* renderer;
    };
    std::vector<Item> items;
    for (GameObject* o : Engine::current().world().objects())
        for (const auto& c : o->components())
            if (auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->isActiveAndEnabled())
                items.push_back({o->transform().position().z, o->id(), r});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
    for (const Item& item : items) item.renderer->draw(ctx);
}

bool SceneRenderer::draw(int width, int height) {
    Engine& engine = Engine::current();
    Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor : Color::rgb8(24, 36, 28);
    frame_.reset(width, height, DrawContext::sdlColor(bg));
    bool drawn = false;
    {
        DrawContext ctx{renderer_,
                        *textures_,
                        frame_,
                        camera ? camera->view() : CameraView{},
                        engine.system().qualityLevel(),
                        engine.clock().time,
                        engine.clock().realtimeSinceStartup};

        drawWorld(ctx);
        engine.ui().draw(ctx);
        ctx.flush();
        draws_ = ctx.draws;
        drawn = redraw_ || ctx.handedOver() || ctx.picturesChanged() || !frame_.sameAs(lastFrame_);
        if (drawn) ctx.handOver();
    }
    std::swap(frame_, lastFrame_);
    redraw_ = false;
    textures_->dropUnused();
    return drawn;
}

}  // namespace engine
