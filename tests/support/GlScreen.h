#pragma once

#include <SDL.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

// The GL driver keeps allocations for the life of the process and unloads parts of itself,
// after which the leak checker cannot name them to pass over: what it allocates while a
// GL screen is made, draws or goes is not counted.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    ~DriverAllocations() {}  // NOLINT: a guard, not an unused variable, where nothing is checked
#endif
};

// Draws the current scene through the OpenGL renderer in a hidden window of SDL's off-screen
// video driver (no display needed), to read pixels back as a window's renderer makes them.
// `ready()` is false where the machine has no OpenGL driver.
class GlScreen {
  public:
    GlScreen(engine::Engine& engine, int w, int h) : w_(w), h_(h) {
        DriverAllocations uncounted;
        engine.setScreenSize(w, h);
#ifdef TF_EMULATOR
        if (::sysconf(_SC_PAGESIZE) != 4096) {
            // Emulated larger pages leave the end of the software GL driver's own data
            // read-only, and the driver's first write there faults inside it: no GL here.
            SDL_SetError("the emulated GL driver cannot run with %ld-byte pages",
                         ::sysconf(_SC_PAGESIZE));
            return;
        }
#endif
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_) scene_ = std::make_unique<engine::SceneRenderer>(renderer_);
    }
    ~GlScreen() {
        DriverAllocations uncounted;
        scene_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        // The video subsystem stays up: the GL driver it loaded keeps allocations for the
        // process, which the leak checker knows by the driver's name only while it is loaded.
    }
    GlScreen(const GlScreen&) = delete;
    GlScreen& operator=(const GlScreen&) = delete;

    bool ready() const {
        return scene_ != nullptr;
    }
    static std::string why() {
        return std::string("no OpenGL renderer here: ") + SDL_GetError();
    }
    // False when the frame was the same as the last and nothing new was drawn.
    bool render() {
        DriverAllocations uncounted;
        return scene_->draw(w_, h_);
    }
    const engine::SceneRenderer& scene() const {
        return *scene_;
    }
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> out(static_cast<size_t>(w_) * static_cast<size_t>(h_));
        DriverAllocations uncounted;
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w_ * 4);
        return out;
    }

  private:
    int w_, h_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SceneRenderer> scene_;
};

}  // namespace testing_support
