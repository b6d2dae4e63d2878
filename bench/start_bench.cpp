// The window program's start as a player meets it: the time from the program's start to its
// first frame shown (and of that its own share, the window's opening left out), and the CPU
// it takes in its first three seconds, on a first start (nothing kept on disk) and a second
// start, beside a bare SDL program that opens the same window and shows an empty frame.
// Needs a display: xvfb-run -s "-screen 0 2400x1080x24" build/bench/start_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
const auto kProgramStart = Clock::now();
constexpr char kShownLine[] = "First frame shown ";

// The bare program: the same window and renderer as the game's, an empty frame each refresh.
int runBare() {
    auto opening = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    std::chrono::duration<double, std::milli> openingMs = Clock::now() - opening;
    bool first = true;
    for (bool open = true; open;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) open = false;
        SDL_SetRenderDrawColor(renderer, 24, 36, 28, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first) {
            std::chrono::duration<double, std::milli> since = Clock::now() - kProgramStart;
            std::printf("%s%.0f ms after start (%.0f ms opening the window)\n", kShownLine,
                        since.count(), openingMs.count());
            std::fflush(stdout);
            first = false;
        }
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

struct Start {
    double shownMs = -1;    // from the child's own clock
    double openingMs = -1;  // of that, opening the window: the graphics driver's start
    double cpuSeconds = 0;
};

// Runs a program for three seconds, reading its first-frame line, then asks it to close.
Start startFor3Seconds(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return {};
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
    auto spawned = Clock::now();
    Start start;
    std::thread reader([&] {
        FILE* in = fdopen(out[0], "r");
        char line[512];
        while (in && std::fgets(line, sizeof line, in))
            if (const char* at = std::strstr(line, kShownLine); at && start.shownMs < 0) {
                start.shownMs = std::atof(at + sizeof kShownLine - 1);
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

std::string selfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// Medians: a start on this machine varies by tens of milliseconds from one to the next.
void report(benchmark::State& state, const std::vector<Start>& runs) {
    auto median = [&](auto field) {
        std::vector<double> v;
        for (const Start& s : runs) v.push_back(field(s));
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["first_shown_ms"] = median([](const Start& s) { return s.shownMs; });
    // What the program itself spends before its first frame, the window's opening left out.
    state.counters["own_ms"] = median([](const Start& s) { return s.shownMs - s.openingMs; });
    state.counters["cpu_3s_ms"] = median([](const Start& s) { return s.cpuSeconds * 1e3; });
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
    for (auto _ : state) runs.push_back(startFor3Seconds({selfPath(), "--bare"}));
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

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare") return runBare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
