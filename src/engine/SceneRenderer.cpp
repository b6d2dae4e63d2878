#include "engine/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Camera.h"
#include "engine/DrawContext.h"
#include "engine/FrameDamage.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "engine/Services.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "engine/UiSystem.h"

namespace engine {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(std::make_unique<GpuTextures>(renderer)),
      canKeepScreen_(canKeepScreen(renderer)) {}

SceneRenderer::~SceneRenderer() {
    if (screen_) SDL_DestroyTexture(screen_);
}

// The world's renderers, farthest first; among equals, the older object first.
void SceneRenderer::drawWorld(DrawContext& ctx) {
    struct Item {
        float z;
        uint64_t order;
        const Renderer* renderer;
    };
    std::vector<Item> items;
    for (GameObject* o : services().world.objects())
        for (const auto& c : o->components())
            if (auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->isActiveAndEnabled())
                items.push_back({o->transform().position().z, o->id(), r});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
    for (const Item& item : items) item.renderer->draw(ctx);
}

bool SceneRenderer::draw(int width, int height) {
    const Services& engine = services();
    Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor : Color::rgb8(24, 36, 28);
    frame_.reset(width, height, DrawContext::sdlColor(bg));
    calls_ = 0;
    const bool kept = keepScreen(width, height);
    bool intoScreen = kept;
    if (kept) SDL_SetRenderTarget(renderer_, screen_);
    FrameDamage damage;
    {
        DrawContext ctx{renderer_,
                        *textures_,
                        frame_,
                        camera ? camera->view() : CameraView{},
                        engine.system.qualityLevel(),
                        engine.clock.time,
                        engine.clock.realtimeSinceStartup};
        drawWorld(ctx);
        engine.ui.draw(ctx);
        ctx.flush();
        batches_ = ctx.batches;
        damage = handOver(ctx, kept, intoScreen);
        calls_ += ctx.calls;
    }
    redrawnShare_ = damage.everywhere ? 1.0 : areaShare(damage, width, height);
    if (intoScreen) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // The window's own picture is not kept between frames: the whole screen goes to it.
        if (!damage.none()) {
            SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
            ++calls_;
        }
    }
    std::swap(frame_, lastFrame_);
    redraw_ = false;
    textures_->dropUnused();
    shownOnce_ = shownOnce_ || !damage.none();
    return !damage.none();
}

// Hands the renderer what the frame needs of its list, and answers where it differed: into
// the kept screen when there is one, but straight onto the window for a frame that differs
// all over (`intoScreen` then goes false).
FrameDamage SceneRenderer::handOver(DrawContext& ctx, bool kept, bool& intoScreen) {
    FrameDamage damage;
    if (ctx.handedOver()) {  // already drawn whole, into the kept screen if there is one
        damage.everywhere = true;
        screenCurrent_ = kept;
        return damage;
    }
    damage = whatDiffers(ctx.refreshed(), kept);
    if (damage.none()) return damage;  // the picture shown stays
    if (!kept || (damage.everywhere && partialRedraw)) {
        // Whole, with no copy to pay; the kept screen waits for a frame that differs in part.
        if (kept) SDL_SetRenderTarget(renderer_, nullptr);
        intoScreen = false;
        screenCurrent_ = false;
        ctx.handOver();
    } else if (damage.everywhere || !screenCurrent_) {
        ctx.handOver();  // whole, into the kept screen
        screenCurrent_ = true;
    } else {
        for (const SDL_Rect& area : damage.rects) calls_ += frame_.playWithin(renderer_, area);
    }
    return damage;
}

// Where this frame differs from the last: nowhere, a few rectangles, or everywhere (a redraw
// asked for, or a frame that differs with no kept screen to draw parts into).
FrameDamage SceneRenderer::whatDiffers(const std::vector<SDL_Texture*>& refreshed,
                                       bool kept) const {
    FrameDamage damage;
    if (redraw_)
        damage.everywhere = true;
    else
        damage = FrameDamage::between(lastFrame_, frame_, refreshed);
    if ((!kept || !partialRedraw) && !damage.none()) {
        damage.rects.clear();
        damage.everywhere = true;
    }
    return damage;
}

double SceneRenderer::areaShare(const FrameDamage& damage, int width, int height) {
    double area = 0;
    for (const SDL_Rect& r : damage.rects) area += static_cast<double>(r.w) * r.h;
    return width > 0 && height > 0 ? area / (static_cast<double>(width) * height) : 0;
}

// The screen is drawn into a picture of its own, kept between frames, so that a frame redraws
// only where it differs. The software renderer draws straight on, and whole: its triangles
// clipped to a rectangle round a colour a step apart from the same triangles unclipped.
bool SceneRenderer::canKeepScreen(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE) &&
           SDL_RenderTargetSupported(renderer);
}

bool SceneRenderer::keepScreen(int width, int height) {
    // The first frame is drawn whole anyway: straight onto the window, so that the player
    // sees it without waiting for a screen-sized target to be made (tens of milliseconds on
    // a graphics driver that draws on the CPU).
    if (!canKeepScreen_ || !shownOnce_ || width <= 0 || height <= 0) return false;
    if (screen_ && screenW_ == width && screenH_ == height) return true;
    if (screen_) SDL_DestroyTexture(screen_);
    redraw_ = true;
    screenCurrent_ = false;
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
    if (!screen_) {
        canKeepScreen_ = false;
        return false;
    }
    SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
    screenW_ = width;
    screenH_ = height;
    return true;
}

}  // namespace engine
