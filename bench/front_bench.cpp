// The screens around the matches: process start to the loading screen's first frame, and
// the time each scene build of the list takes on the main thread, first of a run or not.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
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

// Each scene's first build of a run: a fresh process (forked before this one starts any
// thread) boots the game and times the frame that builds that scene first of all, as
// `--scene` does. The loading screen's slowest frame until it opens the menu by itself is
// kept too, paced as a window runs.
std::map<std::string, double>& firstBuilds() {
    static std::map<std::string, double> ms;
    return ms;
}

double timedFrame(engine::Engine& engine) {
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0 / 60);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double slowestFrameOfTheLoadingScreen(engine::Engine& engine) {
    double slowest = 0;
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < 8 * 60 && engine.scenes().activeName() != game::scenes::Menu; ++i) {
        next += std::chrono::microseconds(16667);
        slowest = std::max(slowest, timedFrame(engine));
        std::this_thread::sleep_until(next);
    }
    return slowest;
}

// Runs in a child process: writes the milliseconds to the pipe.
void measureInChild(const char* scene, int out) {
    double ms;
    {
        engine::Engine engine;
        content::boot(engine.scenes());
        engine.scenes().load(scene);
        ms = timedFrame(engine);
        if (scene == std::string(game::scenes::Loading))
            ms = std::max(ms, slowestFrameOfTheLoadingScreen(engine));
        game::ProMusicmanager::resetForTests();
    }
    [[maybe_unused]] auto written = ::write(out, &ms, sizeof ms);
    ::_exit(0);
}

void measureFirstBuilds() {
    for (const char* scene : kSceneList) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_t child = ::fork();
        if (child == 0) measureInChild(scene, fds[1]);
        ::close(fds[1]);
        double ms = -1;
        if (::read(fds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
        ::close(fds[0]);
        ::waitpid(child, nullptr, 0);
        firstBuilds()[scene] = ms;
    }
}

// One scene build once everything is made: the frame in which the old scene goes and the
// new one is built and woken, coming from another scene each time as a player does. The
// first build of a run is the counter first_ms (for the loading screen, its slowest frame).
void BM_SceneBuild(benchmark::State& state, const char* scene) {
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
        benchmark::RegisterBenchmark((std::string("BM_SceneBuild/") + scene).c_str(), BM_SceneBuild,
                                     scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
