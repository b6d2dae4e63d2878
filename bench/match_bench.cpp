// Speed of a whole match: the match scene simulated headless, the CPU playing its turns and
// side 1 either idle or flicking through the pointer path every turn; and one match frame
// beside one plain Box2D step of the same bodies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MatchHarness.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scenes.h"
#include "match/GoalReplays.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"

using namespace engine;
using bench::Match;
using bench::prepareContent;
using bench::SideOne;

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BM_WholeSinglePlayerMatch(benchmark::State& state, SideOne side) {
    prepareContent();
    long firstMinute = 0, lastMinute = 0;
    for (auto _ : state) {
        Match match(side, false);
        do {
            match.frame();  // the first builds the scene
            if (match.frames == 60 * 60) firstMinute = residentKilobytes();
        } while (!match.finished());
        lastMinute = residentKilobytes();
        state.counters["frames"] = match.frames;
    }
    state.counters["rss_1min_kB"] = static_cast<double>(firstMinute);
    state.counters["rss_end_kB"] = static_cast<double>(lastMinute);
}
BENCHMARK_CAPTURE(BM_WholeSinglePlayerMatch, CpuAgainstIdleSideOne, SideOne::Idle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_WholeSinglePlayerMatch, SideOneFlicking, SideOne::Flicking)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Over a whole match, the mean frame and the share of it the physics takes: the engine's
// fixed steps (0.02 s each, so 5/6 of a step a frame at 60 fps) timed where they run, whole
// and in Box2D's own step.
void BM_PhysicsShareOfAMatchFrame(benchmark::State& state, SideOne side, bool crazy) {
    prepareContent();
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, stepSeconds = 0, box2dSeconds = 0;
    long frameCount = 0, stepCount = 0;
    for (auto _ : state) {
        Match match(side, crazy);
        match.frame();  // the scene build is measured elsewhere
        PhysicsWorld::StepTimes before = match.engine.physics().stepTimes();
        auto t0 = Clock::now();
        for (; !match.finished(); ++frameCount) match.frame();
        frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        const PhysicsWorld::StepTimes& after = match.engine.physics().stepTimes();
        stepSeconds += after.seconds - before.seconds;
        box2dSeconds += after.box2dSeconds - before.box2dSeconds;
        stepCount += after.steps - before.steps;
    }
    state.counters["frame_us"] = frameSeconds / static_cast<double>(frameCount) * 1e6;
    state.counters["steps_per_frame"] = static_cast<double>(stepCount) / frameCount;
    state.counters["step_share_pct"] = 100 * stepSeconds / frameSeconds;
    state.counters["box2d_share_pct"] = 100 * box2dSeconds / frameSeconds;
    state.counters["box2d_step_us"] = box2dSeconds / static_cast<double>(stepCount) * 1e6;
}
BENCHMARK_CAPTURE(BM_PhysicsShareOfAMatchFrame, CpuPlaying, SideOne::Idle, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PhysicsShareOfAMatchFrame, SideOneFlicking, SideOne::Flicking, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PhysicsShareOfAMatchFrame, Crazy, SideOne::Flicking, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_MatchFrame(benchmark::State& state) {
    Engine engine;
    content::boot(engine);
    engine.scenes().load("Game-c#");
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
    game::ProMusicmanager::resetForTests();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

// What keeping the goal replays costs a match frame: one frame's recording (the ball and ten
// units into the ring) beside a whole match frame, in the same running match.
void BM_ReplayRecordingShareOfAFrame(benchmark::State& state) {
    Engine engine;
    content::boot(engine);
    engine.scenes().load("Game-c#");
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    auto* replays =
        componentOf<game::GoalReplays>(engine::GameObject::findWithTag(game::tags::GameController));
    using Clock = std::chrono::steady_clock;
    auto f0 = Clock::now();
    constexpr int kFrames = 2000;
    for (int i = 0; i < kFrames; ++i) engine.frame(1.0 / 60);
    double frame = std::chrono::duration<double>(Clock::now() - f0).count() / kFrames;
    auto r0 = Clock::now();
    for (auto _ : state) replays->lateUpdate();
    double record = std::chrono::duration<double>(Clock::now() - r0).count() /
                    static_cast<double>(state.iterations());
    state.counters["frame_us"] = frame * 1e6;
    state.counters["record_ns"] = record * 1e9;
    state.counters["share_pct"] = 100 * record / frame;
    game::ProMusicmanager::resetForTests();
}
BENCHMARK(BM_ReplayRecordingShareOfAFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
