// Speed of a whole match: the match scene simulated headless, the CPU playing its turns and
// side 1 either idle or flicking through the pointer path every turn; and one match frame
// beside one plain Box2D step of the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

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

// A plain Box2D world with the same bodies as the engine's, moving as they move now.
std::unique_ptr<b2World> copyOf(const b2World& source) {
    auto copy = std::make_unique<b2World>(source.GetGravity());
    for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* body = copy->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            body->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        body->SetMassData(&mass);
    }
    return copy;
}

// Over a whole match: the mean frame, and the mean plain step of copies of the match's
// bodies taken every half second, in one run; the ratio is what the goals speak of.
void BM_MatchFrameAgainstBox2dStep(benchmark::State& state, SideOne side, bool crazy) {
    prepareContent();
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, stepSeconds = 0;
    long frameCount = 0, stepCount = 0;
    for (auto _ : state) {
        Match match(side, crazy);
        match.frame();  // the scene build is measured elsewhere
        while (!match.finished()) {
            auto t0 = Clock::now();
            for (int i = 0; i < 30 && !match.finished(); ++i, ++frameCount) match.frame();
            frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            for (int copy = 0; copy < 20; ++copy) {
                auto world = copyOf(match.engine.physics().box2d());
                world->Step(0.02f, 8, 3);  // finds the contacts a running world already has
                auto s0 = Clock::now();
                world->Step(0.02f, 8, 3);
                stepSeconds += std::chrono::duration<double>(Clock::now() - s0).count();
                ++stepCount;
            }
        }
    }
    double frame = frameSeconds / frameCount, step = stepSeconds / stepCount;
    state.counters["frame_us"] = frame * 1e6;
    state.counters["box2d_step_us"] = step * 1e6;
    state.counters["ratio"] = frame / step;
}
BENCHMARK_CAPTURE(BM_MatchFrameAgainstBox2dStep, CpuPlaying, SideOne::Idle, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_MatchFrameAgainstBox2dStep, SideOneFlicking, SideOne::Flicking, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_MatchFrameAgainstBox2dStep, Crazy, SideOne::Flicking, true)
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
