// The window program's start as a player meets it: the time from exec to its first frame
// shown (the moment its line saying so reaches this program, which stands within a
// millisecond of the present), the share of that the window's opening takes (the graphics
// driver's start), and the CPU it takes in its first three seconds, on a first start
// (nothing kept on disk) and a second start, beside a bare SDL program (bench/bare) that
// opens the same window and shows an empty frame, timed the same way. The loader's work
// before main (the libraries, their relocations) counts, as it does for the player.
// Needs a display: xvfb-run -s "-screen 0 2400x1080x24" build/bench/start_bench
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kShownLine[] = "First frame shown ";

struct Start {
    double shownMs = -1;    // from exec to the first frame shown
    double openingMs = -1;  // of that, opening the window: the graphics driver's start
    double cpuSeconds = 0;
};

// Runs a program for three seconds, reading its first-frame line, then asks it to close.
Start startFor3Seconds(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return {};
    auto spawned = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);  // the game's log lines
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    Start start;
    std::thread reader([&] {
        FILE* in = fdopen(out[0], "r");
        char line[512];
        while (in && std::fgets(line, sizeof line, in))
            if (const char* at = std::strstr(line, kShownLine); at && start.shownMs < 0) {
                start.shownMs =
                    std::chrono::duration<double, std::milli>(Clock::now() - spawned).count();
                if (const char* open = std::strstr(at, "(")) start.openingMs = std::atof(open + 1);
            }
        if (in) std::fclose(in);
    });
    std::this_thread::sleep_until(spawned + std::chrono::seconds(3));
    kill(child, SIGINT);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    reader.join();
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    start.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return start;
}

std::string freshFolder() {
    char name[] = "/tmp/tf-start-XXXXXX";
    return mkdtemp(name) ? name : "/tmp";
}

template <class Field>
double median(const std::vector<Start>& runs, Field field) {
    std::vector<double> v;
    for (const Start& s : runs) v.push_back(field(s));
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Medians: a start on this machine varies by tens of milliseconds from one to the next.
void report(benchmark::State& state, const std::vector<Start>& runs) {
    state.counters["first_shown_ms"] = median(runs, [](const Start& s) { return s.shownMs; });
    state.counters["opening_ms"] = median(runs, [](const Start& s) { return s.openingMs; });
    // What the program spends before its first frame besides the window's opening: the
    // loader, its own start, its first frame.
    state.counters["own_ms"] = median(runs, [](const Start& s) { return s.shownMs - s.openingMs; });
    state.counters["cpu_3s_ms"] = median(runs, [](const Start& s) { return s.cpuSeconds * 1e3; });
}

// A window can be opened here: SDL finds a display, not its off-screen stand-in.
bool displayHere() {
    static const bool here = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return driver != "offscreen" && driver != "dummy";
    }();
    return here;
}

void BM_StartBare(benchmark::State& state) {
    if (!displayHere()) return state.SkipWithError("no display");
    std::vector<Start> runs;
    for (auto _ : state) runs.push_back(startFor3Seconds({TF_BARE_WINDOW}));
    report(state, runs);
}
BENCHMARK(BM_StartBare)->Iterations(7)->Unit(benchmark::kSecond)->UseRealTime();

// TF_START_PROGRAM names another build of the game to start, for comparing two builds.
std::vector<std::string> game(const std::string& folder) {
    const char* other = std::getenv("TF_START_PROGRAM");
    return {other && *other ? other : TF_EXECUTABLE, "--verbose", "--prefs",
            folder + "/prefs.sqlite"};
}

void BM_StartGameFirst(benchmark::State& state) {
    if (!displayHere()) return state.SkipWithError("no display");
    std::vector<Start> runs;
    for (auto _ : state) {
        std::string folder = freshFolder();
        runs.push_back(startFor3Seconds(game(folder)));
        std::filesystem::remove_all(folder);
    }
    report(state, runs);
}
BENCHMARK(BM_StartGameFirst)->Iterations(7)->Unit(benchmark::kSecond)->UseRealTime();

void BM_StartGameSecond(benchmark::State& state) {
    if (!displayHere()) return state.SkipWithError("no display");
    std::string folder = freshFolder();
    startFor3Seconds(game(folder));  // the first start, which keeps what it made
    std::vector<Start> runs;
    for (auto _ : state) runs.push_back(startFor3Seconds(game(folder)));
    std::filesystem::remove_all(folder);
    report(state, runs);
}
BENCHMARK(BM_StartGameSecond)->Iterations(7)->Unit(benchmark::kSecond)->UseRealTime();

// The game's second start over the bare program's, started in turn so that the machine's
// moods fall on all alike: the ratio of their medians, from exec to the first frame shown,
// over the bare program's empty frame and over its frame with a picture.
void BM_StartGameOverBare(benchmark::State& state) {
    if (!displayHere()) return state.SkipWithError("no display");
    std::string folder = freshFolder();
    startFor3Seconds(game(folder));
    std::vector<Start> games, bares, pictures;
    for (auto _ : state) {
        bares.push_back(startFor3Seconds({TF_BARE_WINDOW}));
        games.push_back(startFor3Seconds(game(folder)));
        pictures.push_back(startFor3Seconds({TF_BARE_WINDOW, "--picture"}));
    }
    std::filesystem::remove_all(folder);
    auto shown = [](const Start& s) { return s.shownMs; };
    double game = median(games, shown);
    state.counters["game_ms"] = game;
    state.counters["bare_ms"] = median(bares, shown);
    state.counters["bare_picture_ms"] = median(pictures, shown);
    state.counters["ratio"] = game / std::max(1.0, median(bares, shown));
    state.counters["ratio_to_picture"] = game / std::max(1.0, median(pictures, shown));
}
BENCHMARK(BM_StartGameOverBare)->Iterations(9)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
