// The screens around the matches: process start to the loading screen's first frame, and
// the time each scene change of the list takes on the main thread.
#include <benchmark/benchmark.h>
#include <spawn.h>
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

extern char** environ;

namespace {

std::string freshStore() {
    auto dir =
        std::filesystem::temp_directory_path() / ("tf-bench-front-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "prefs.sqlite").string();
}

// Starts the game (at its loading screen), asks for one frame and waits for the answer.
// False when the process could not answer, as a window without a display cannot.
bool startToFirstFrame(const std::string& prefs, bool window) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string exe = TF_EXECUTABLE;
    std::vector<const char*> argv = {exe.c_str(), "--drive", "--prefs", prefs.c_str()};
    if (window) argv.push_back("--window");
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    const char step[] = "{\"cmd\":\"step\",\"frames\":1}\n{\"cmd\":\"quit\"}\n";
    bool answered = ::write(in[1], step, sizeof step - 1) > 0;
    char c = 0;
    ssize_t got = 0;
    while ((got = ::read(out[0], &c, 1)) == 1 && c != '\n') {
    }
    answered = answered && got == 1;
    ::close(in[1]);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return answered;
}

void BM_StartToLoadingScreenFrame(benchmark::State& state) {
    bool window = state.range(0) == 1;
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display for a window");
        return;
    }
    std::string prefs = freshStore();
    for (auto _ : state)
        if (!startToFirstFrame(prefs, window)) {
            state.SkipWithError("the game gave no answer");
            break;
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
