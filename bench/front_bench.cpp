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
#include <tuple>
#include <vector>

#include "content/GameScenes.h"
#include "content/sound/Sounds.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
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

// Each scene's first build of a run, measured two ways, each in fresh processes forked
// before this one starts any thread:
// - first_ms: as a player's run goes: the loading screen (its slowest frame, paced as a
//   window runs) until it opens the menu by itself, then every other scene in turn;
// - alone_ms: the scene built first of all, straight after boot, as `--scene` does.
struct FirstBuild {
    double inRun = -1, alone = -1;
};
std::map<std::string, FirstBuild>& firstBuilds() {
    static std::map<std::string, FirstBuild> ms;
    return ms;
}

double timedFrame(engine::Engine& engine) {
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0 / 60);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The loading screen's slowest frame, and the frame in which it opened the menu.
std::pair<double, double> framesOfTheLoadingScreen(engine::Engine& engine) {
    double slowest = 0;
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < 8 * 60; ++i) {
        next += std::chrono::microseconds(16667);
        double ms = timedFrame(engine);
        if (engine.scenes().activeName() == game::scenes::Menu) return {slowest, ms};
        slowest = std::max(slowest, ms);
        std::this_thread::sleep_until(next);
    }
    return {slowest, -1};
}

// Runs `measure` in a child process and reads back the milliseconds it reports.
template <class Measure>
std::vector<double> inFreshProcess(size_t count, Measure measure) {
    std::vector<double> ms(count, -1);
    int fds[2];
    if (::pipe(fds) != 0) return ms;
    pid_t child = ::fork();
    if (child == 0) {
        std::vector<double> out(count, -1);
        {
            engine::Engine engine;
            content::boot(engine);
            measure(engine, out);
            game::ProMusicmanager::resetForTests();
        }
        [[maybe_unused]] auto written = ::write(fds[1], out.data(), count * sizeof(double));
        ::_exit(0);
    }
    ::close(fds[1]);
    size_t want = count * sizeof(double);
    if (::read(fds[0], ms.data(), want) != static_cast<ssize_t>(want)) ms.assign(count, -1);
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return ms;
}

void measureFirstBuilds() {
    constexpr size_t n = std::size(kSceneList);
    std::vector<double> inRun = inFreshProcess(n, [](engine::Engine& engine, auto& out) {
        engine.scenes().load(game::scenes::Loading);
        std::tie(out[0], out[1]) = framesOfTheLoadingScreen(engine);
        for (size_t i = 2; i < n; ++i) {
            engine.scenes().load(kSceneList[i]);
            out[i] = timedFrame(engine);
        }
    });
    for (size_t i = 0; i < n; ++i) {
        const char* scene = kSceneList[i];
        std::vector<double> alone = inFreshProcess(1, [scene](engine::Engine& engine, auto& out) {
            engine.scenes().load(scene);
            out[0] = timedFrame(engine);
        });
        firstBuilds()[scene] = {inRun[i], alone[0]};
    }
}

// One scene build once everything is made: the frame in which the old scene goes and the
// new one is built and woken, coming from another scene each time as a player does. The
// first builds of a run are the counters first_ms and alone_ms (above).
void BM_SceneBuild(benchmark::State& state, const char* scene) {
    engine::Engine engine;
    content::boot(engine);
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
    state.counters["first_ms"] = firstBuilds()[scene].inRun;
    state.counters["alone_ms"] = firstBuilds()[scene].alone;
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
