// The screens around the matches: process start to the loading screen's first frame, and
// the time each scene change of the list takes on the main thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "content/GameScenes.h"
#include "content/Sounds.h"
#include "engine/Engine.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "support/ChildDriver.h"

namespace {

std::string freshStore() {
    auto dir =
        std::filesystem::temp_directory_path() / ("tf-bench-front-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "prefs.sqlite").string();
}

// Starts the game (at its loading screen), asks for one frame and waits for the answer; the
// program's end is not timed.
void BM_StartToLoadingScreenFrame(benchmark::State& state) {
    bool window = state.range(0) == 1;
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display for a window");
        return;
    }
    std::string prefs = freshStore();
    std::vector<std::string> args = {"--drive", "--prefs", prefs};
    if (window) args.push_back("--window");
    for (auto _ : state) {
        testing_support::ChildDriver game(TF_EXECUTABLE, args);
        std::string answer;
        if (!game.send("{\"cmd\":\"step\",\"frames\":1}") || !game.readLine(answer)) {
            state.SkipWithError("the game gave no answer");
            break;
        }
        state.PauseTiming();
        game.finish();
        state.ResumeTiming();
    }
    state.SetLabel(window ? "window" : "headless");
    std::filesystem::remove_all(std::filesystem::path(prefs).parent_path());
}
BENCHMARK(BM_StartToLoadingScreenFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

const char* const kSceneList[] = {game::scenes::Loading, game::scenes::Menu,
                                  game::scenes::Config,  game::scenes::PlayerShuffle,
                                  game::scenes::Leagues, game::scenes::Tournament,
                                  game::scenes::Game,    game::scenes::Penalty};

// A fresh run: the loading screen until it opens the menu by itself (its slowest frame is
// kept under "Loading", the menu's first frame under "Menu-c#"), then every other scene of
// the list in turn, each first build timed. Pictures and music are made on first use or by the
// workers started at boot.
std::map<std::string, double>& firstBuilds() {
    static std::map<std::string, double> ms;
    return ms;
}

double timedFrame(engine::Engine& engine) {
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0 / 60);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void measureFirstBuilds() {
    engine::Engine engine;
    content::boot(engine.scenes());
    engine.scenes().load(game::scenes::Loading);
    // Paced as a window runs, so that the workers have the wall-clock time they have in a run.
    double slowest = 0;
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < 8 * 60; ++i) {
        next += std::chrono::microseconds(16667);
        double ms = timedFrame(engine);
        if (engine.scenes().activeName() == game::scenes::Menu) {
            firstBuilds()[game::scenes::Menu] = ms;
            break;
        }
        slowest = std::max(slowest, ms);
        std::this_thread::sleep_until(next);
    }
    firstBuilds()[game::scenes::Loading] = slowest;
    for (const char* scene : kSceneList) {
        if (firstBuilds().count(scene)) continue;
        engine.scenes().load(scene);
        firstBuilds()[scene] = timedFrame(engine);
    }
    game::ProMusicmanager::resetForTests();
}

// One scene change once everything is made: the frame in which the old scene goes and the
// new one is built and woken, coming from another scene each time as a player does.
void BM_SceneChange(benchmark::State& state, const char* scene) {
    engine::Engine engine;
    content::boot(engine.scenes());
    bool toLoading = false;
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().load(toLoading ? game::scenes::Loading : game::scenes::Menu);
        engine.frame(1.0 / 60);
        toLoading = !toLoading;
        state.ResumeTiming();
        engine.scenes().load(scene);
        engine.frame(1.0 / 60);
    }
    state.counters["first_ms"] = firstBuilds()[scene];
    game::ProMusicmanager::resetForTests();
}

}  // namespace

int main(int argc, char** argv) {
    measureFirstBuilds();
    for (const char* scene : kSceneList)
        benchmark::RegisterBenchmark((std::string("BM_SceneChange/") + scene).c_str(),
                                     BM_SceneChange, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
