// Speed of a whole match: the match scene simulated headless, side 1 flicking through the
// pointer path every turn and the CPU playing its own turns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>

#include "content/GameScenes.h"
#include "content/Sounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/GlobalGameManager.h"
#include "match/playerController.h"
#include "shell/ProMusicmanager.h"

using namespace engine;
using GGM = game::GlobalGameManager;

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Queues a drag from the unit nearest the ball, straight back from it, over a few frames.
void flick(Engine& engine, int& phase, Vec2& from, Vec2& to) {
    InputState& input = engine.input();
    CameraView view = Camera::mainView();
    auto screen = [&](Vec2 w) {
        return view.worldToScreen(Vec3{w, 0}, engine.screenWidth(), engine.screenHeight());
    };
    if (phase == 0) {
        Vec2 ball = GameObject::findWithTag("ball")->transform().position().xy();
        GameObject* best = nullptr;
        for (GameObject* u : GameObject::findGameObjectsWithTag("Player"))
            if (!best || Vec2::distance(u->transform().position().xy(), ball) <
                             Vec2::distance(best->transform().position().xy(), ball))
                best = u;
        from = best->transform().position().xy();
        to = from - (ball - from).normalized() * 3.2f;
        input.queue({InputEvent::Kind::PointerDown, screen(from)});
    } else if (phase < 6) {
        input.queue({InputEvent::Kind::PointerMove, screen(from + (to - from) * (phase / 5.0f))});
    } else {
        input.queue({InputEvent::Kind::PointerUp, screen(to)});
        phase = -1;
    }
    ++phase;
}

// Art and sound are made once per run; a match should not be charged for them.
void prepareContent() {
    Engine engine;
    content::boot(engine.scenes());
    for (content::Sound sound : content::allSounds()) content::Sounds::get().clip(sound);
    engine.scenes().load("Game-c#");
    engine.frame(1.0 / 60);
    game::ProMusicmanager::resetForTests();
}

void BM_WholeSinglePlayerMatch(benchmark::State& state) {
    prepareContent();
    long firstMinute = 0, lastMinute = 0;
    for (auto _ : state) {
        Engine engine;
        content::boot(engine.scenes());
        engine.scenes().load("Game-c#");
        engine.frame(1.0 / 60);  // loads the scene and resets the match state
        int phase = 0, frames = 1;
        Vec2 from, to;
        while (!GGM::gameIsFinished && frames < 200 * 60) {
            bool sideOneMayFlick = GGM::playersTurn && game::playerController::canShoot &&
                                   !GGM::shootHappened && !GGM::goalHappened && frames > 70;
            if (sideOneMayFlick || phase > 0) flick(engine, phase, from, to);
            engine.frame(1.0 / 60);
            ++frames;
            if (frames == 60 * 60) firstMinute = residentKilobytes();
        }
        lastMinute = residentKilobytes();
        state.counters["frames"] = frames;
        game::ProMusicmanager::resetForTests();
    }
    state.counters["rss_1min_kB"] = static_cast<double>(firstMinute);
    state.counters["rss_end_kB"] = static_cast<double>(lastMinute);
}
BENCHMARK(BM_WholeSinglePlayerMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MatchFrame(benchmark::State& state) {
    Engine engine;
    content::boot(engine.scenes());
    engine.scenes().load("Game-c#");
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
    game::ProMusicmanager::resetForTests();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
