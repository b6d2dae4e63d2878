// The real scenes drawn in a window through the platform's renderer (OpenGL under Xvfb here,
// vsync off): the wall and process CPU time of a frame, with the renderer calls it takes, on
// the match, the menu and the team shop, and the slowest frame of a scene change. Needs a
// display: xvfb-run -s "-screen 0 2400x1080x24" build/bench/window_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "MatchHarness.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/SceneRenderer.h"
#include "engine/Scenes.h"
#include "shell/ProMusicmanager.h"

using namespace engine;

namespace {

constexpr int kWidth = 2400, kHeight = 1080;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A window, its renderer and the game's engine over the real scene list.
class WindowGame {
  public:
    WindowGame() {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) return;
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        name_ = info.name;
        engine_ = std::make_unique<Engine>(options());
        content::boot(*engine_);
        scene_ = std::make_unique<SceneRenderer>(renderer_);
    }
    ~WindowGame() {
        scene_.reset();
        engine_.reset();
        game::ProMusicmanager::resetForTests();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ready() const { return scene_ != nullptr; }
    const std::string& rendererName() const { return name_; }

    struct Frame {
        double wall, cpu;
        int batches, calls;
        bool shown;      // a new picture was presented
        double redrawn;  // the share of the screen drawn again
    };
    // As the window's loop does: a frame the same as the last is not presented.
    Frame frame() {
        double w0 = wallSeconds(), c0 = processSeconds();
        engine_->frame(1.0 / 60);
        bool shown = scene_->draw(kWidth, kHeight);
        if (shown) SDL_RenderPresent(renderer_);
        SDL_PumpEvents();
        return {wallSeconds() - w0,
                processSeconds() - c0,
                scene_->batchesLastFrame(),
                scene_->callsLastFrame(),
                shown,
                scene_->redrawnShareLastFrame()};
    }
    // A saved setting, as a player past their first day has it ("LessonDone": nothing beats).
    void setSaved(const char* key, int value) { engine_->prefs().setInt(key, value); }
    void redrawNext() { scene_->redrawNext(); }
    // The least a shown frame costs through this renderer: a clear, or the copy of a kept
    // screen (what a frame drawn in parts ends with), then the present.
    Frame bareFrame(SDL_Texture* kept) {
        double w0 = wallSeconds(), c0 = processSeconds();
        SDL_SetRenderDrawColor(renderer_, 24, 36, 28, 255);
        if (kept)
            SDL_RenderCopy(renderer_, kept, nullptr, nullptr);
        else
            SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        SDL_PumpEvents();
        return {wallSeconds() - w0, processSeconds() - c0, 0, 1, true, 1};
    }
    SDL_Texture* makeScreenTexture() {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        return t;
    }
    void load(const char* scene, int settle) {
        engine_->scenes().load(scene);
        for (int i = 0; i < settle; ++i) frame();
    }

  private:
    static Engine::Options options() {
        Engine::Options o;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        return o;
    }
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string name_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneRenderer> scene_;
};

// A scene's frame once it has settled: wall and CPU milliseconds, renderer calls, the share
// of frames that showed a new picture and the share of the screen drawn again.
// `whole`: every frame drawn whole, as a window brought back draws it (and as each frame was
// drawn before frames were compared).
void BM_WindowSceneFrame(benchmark::State& state, const char* sceneName, bool lessonDone,
                         bool whole = false, bool reduceMotion = false) {
    bench::prepareContent();
    WindowGame game;
    if (!game.ready()) return state.SkipWithError("no window or renderer");
    state.SetLabel(game.rendererName());
    if (lessonDone) game.setSaved("LessonDone", 1);
    if (reduceMotion) game.setSaved("ReduceMotion", 1);
    game.load(sceneName, 180);
    double wall = 0, cpu = 0, batches = 0, calls = 0, shown = 0, redrawn = 0;
    for (auto _ : state) {
        if (whole) game.redrawNext();
        WindowGame::Frame f = game.frame();
        wall += f.wall;
        cpu += f.cpu;
        batches += f.batches;
        calls += f.calls;
        shown += f.shown ? 1 : 0;
        redrawn += f.redrawn;
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wall / n * 1e3;
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["batches"] = batches / n;
    state.counters["calls"] = calls / n;
    state.counters["shown"] = shown / n;
    state.counters["redrawn"] = redrawn / n;
}
BENCHMARK_CAPTURE(BM_WindowSceneFrame, Match, "Game-c#", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSceneFrame, MatchWhole, "Game-c#", false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSceneFrame, Menu, "Menu-c#", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSceneFrame, MenuLessonDone, "Menu-c#", true)
    ->Unit(benchmark::kMillisecond);
// With "Reduce motion" on, the title's balls and the buttons rest: nothing on the menu moves.
BENCHMARK_CAPTURE(BM_WindowSceneFrame, MenuStill, "Menu-c#", true, false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSceneFrame, TeamShop, "ShopTeam-c#", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSceneFrame, TeamShopWhole, "ShopTeam-c#", false, true)
    ->Unit(benchmark::kMillisecond);

// The floor under every figure above: a shown frame with nothing in it.
void BM_WindowBareFrame(benchmark::State& state, bool copyKeptScreen) {
    WindowGame game;
    if (!game.ready()) return state.SkipWithError("no window or renderer");
    state.SetLabel(game.rendererName());
    SDL_Texture* kept = copyKeptScreen ? game.makeScreenTexture() : nullptr;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        WindowGame::Frame f = game.bareFrame(kept);
        wall += f.wall;
        cpu += f.cpu;
    }
    if (kept) SDL_DestroyTexture(kept);
    auto n = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wall / n * 1e3;
    state.counters["cpu_ms"] = cpu / n * 1e3;
}
BENCHMARK_CAPTURE(BM_WindowBareFrame, Clear, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowBareFrame, CopyKeptScreen, true)->Unit(benchmark::kMillisecond);

// From the menu to a scene: the first frame after the change on the first visit (with
// every text and picture new) and on later ones, and the slowest of the first ten frames, in
// wall ms.
void BM_WindowSceneChange(benchmark::State& state, const char* sceneName) {
    bench::prepareContent();
    WindowGame game;
    if (!game.ready()) return state.SkipWithError("no window or renderer");
    state.SetLabel(game.rendererName());
    double slowest = 0, firstVisit = 0, revisits = 0;
    int visit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.load("Menu-c#", 60);
        state.ResumeTiming();
        game.load(sceneName, 0);
        for (int i = 0; i < 10; ++i) {
            WindowGame::Frame f = game.frame();
            if (i == 0) (visit == 0 ? firstVisit : revisits) += f.wall;
            slowest = std::max(slowest, f.wall);
        }
        ++visit;
    }
    state.counters["first_visit_ms"] = firstVisit * 1e3;
    state.counters["revisit_ms"] = visit > 1 ? revisits / (visit - 1) * 1e3 : 0;
    state.counters["slowest_ms"] = slowest * 1e3;
}
BENCHMARK_CAPTURE(BM_WindowSceneChange, ToMatch, "Game-c#")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_WindowSceneChange, ToTeamShop, "ShopTeam-c#")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_WindowSceneChange, ToLeagues, "Leagues")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
