// Speed of the engine core: a busy frame, a physics step, the store, and process start-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/SequenceScheduler.h"
#include "engine/Time.h"
#include "support/ChildDriver.h"

using namespace engine;

namespace {

// Stand-ins for game components: the small per-frame work typical of the game's.
class Countdown : public Component {
  public:
    // Nothing stops the count at zero, so it runs on below and each update costs the same however
    // many frames the benchmark takes.
    float remaining = 180;
    void update() override { remaining -= Time::deltaTime(); }
};

class Drifter : public Component {
  public:
    Vec3 velocity{0.01f, 0, 0};
    void update() override { transform().translate(velocity * Time::deltaTime()); }
};

// Waiter's sequence sleeps 1000 s at a time, 60,000 frames at 1/60 s, so nearly every timed frame
// carries it as a waiting sequence. The endless loop keeps it from finishing, which holds the load
// steady.
class Waiter : public Component {
  public:
    int resumed = 0;
    void start() override { startSequence(wait()); }

  private:
    Sequence wait() {
        for (;;) {
            co_await Wait::seconds(1000);
            ++resumed;
        }
    }
};

// Each object gets a Countdown and a Drifter; the third component is a Waiter for the first 100
// and a second Countdown for the rest, so 100 sequences run among 600 components.
void BM_Frame200Objects3Components100Sequences(benchmark::State& state) {
    Engine engine;
    engine.scenes().add(0, "Busy", [] {
        for (int i = 0; i < 200; ++i) {
            GameObject& o = GameObject::create("Object" + std::to_string(i));
            o.transform().setPosition({float(i % 20), float(i / 20), -0.5f});
            o.addComponent<Countdown>();
            o.addComponent<Drifter>();
            if (i < 100)
                o.addComponent<Waiter>();
            else
                o.addComponent<Countdown>();
        }
    });
    engine.scenes().load(0);
    // One frame before the loop keeps the scene build out of the timing.
    engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
    state.counters["sequences"] = static_cast<double>(engine.sequences().running());
}
BENCHMARK(BM_Frame200Objects3Components100Sequences);

void BM_PhysicsStep11DiscsInFourWalls(benchmark::State& state) {
    Engine engine;
    engine.scenes().add(0, "Pitch", [] {
        auto wall = [](Vec3 at, Vec2 size) {
            GameObject& w = GameObject::create("Wall", "wall");
            w.transform().setPosition(at);
            w.addComponent<BoxCollider>().size = size;
        };
        wall({0, 9, -0.5f}, {34, 1});
        wall({0, -11, -0.5f}, {34, 1});
        wall({-17, -1, -0.5f}, {1, 21});
        wall({17, -1, -0.5f}, {1, 21});
        for (int i = 0; i < 11; ++i) {
            GameObject& d = GameObject::create("Disc" + std::to_string(i), "Player");
            // Discs start clear of one another: x goes from -12 to 12 in steps of 2.4, wider than
            // two radii of 0.9 (1.8), while y cycles through -4, -1 and 2.
            d.transform().setPosition({-12.0f + 2.4f * i, (i % 3) * 3.0f - 4, -0.5f});
            auto& rb = d.addComponent<Rigidbody>();
            // Disc 0 is the odd one out: lighter, smaller and free to turn, where the other ten
            // have their rotation frozen.
            rb.mass = i == 0 ? 0.4f : 1.0f;
            rb.linearDrag = 0.2f;
            rb.freezeRotation = i != 0;
            // Different factors for the cosine and the sine scatter the directions without random
            // numbers, so each run starts alike; disc 0 leaves at (12, 0).
            rb.setVelocity({12.0f * std::cos(i * 1.7f), 12.0f * std::sin(i * 1.3f)});
            auto& c = d.addComponent<CircleCollider>();
            c.radius = i == 0 ? 0.45f : 0.9f;
            c.bounciness = 0.8f;
        }
    });
    engine.scenes().load(0);
    engine.frame(1.0 / 60);
    int steps = 0;
    for (auto _ : state) {
        // Stepping the physics directly leaves the rest of a frame out of the timing; 200 steps of
        // 0.02 s are 4 s of simulated time between two pushes.
        engine.physics().step(0.02f);
        engine.physics().dispatchEvents(engine.world());
        // Keep them moving: a settled world would measure nothing.
        if (++steps % 200 == 0)
            for (auto* rb : GameObject::findObjectsOfType<Rigidbody>()) rb->addImpulse({3, -2});
    }
}
BENCHMARK(BM_PhysicsStep11DiscsInFourWalls);

// Gives a path inside a directory named after this process, so that concurrent runs don't share a
// store. It creates nothing itself, and callers remove the parent directory when done.
std::string tempStore(const char* name) {
    auto p =
        std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    // The library may call a benchmark function several times while settling its iteration count,
    // each time with this same path, so leftovers are cleared first.
    std::filesystem::remove_all(p);
    return (p / "prefs.sqlite").string();
}

void BM_PrefsSetIntCommitted(benchmark::State& state) {
    std::string path = tempStore("tf-bench-set-");
    {
        // The inner block ends the store's life before its directory is removed.
        PrefsStore store(path);
        int i = 0;
        // A new value each time, so that no write repeats the one before.
        for (auto _ : state) store.setInt("coins", ++i);
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_PrefsSetIntCommitted);

// A settlement's or a tournament stage's worth of keys, as one commit and as eight.
std::vector<PrefsChange> eightKeys(int i) {
    // For i = 1 the keys TournamentTeams0 to TournamentTeams7 get 1 to 8. Both benchmarks build
    // this list inside their timed loop, so its cost weighs on them equally.
    std::vector<PrefsChange> changes;
    for (int k = 0; k < 8; ++k) changes.push_back({"TournamentTeams" + std::to_string(k), i + k});
    return changes;
}

void BM_PrefsTransactionOf8Keys(benchmark::State& state) {
    std::string path = tempStore("tf-bench-tx-");
    {
        PrefsStore store(path);
        int i = 0;
        for (auto _ : state) store.commit(eightKeys(++i));
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_PrefsTransactionOf8Keys);

void BM_PrefsEightSingleWrites(benchmark::State& state) {
    std::string path = tempStore("tf-bench-8-");
    {
        PrefsStore store(path);
        int i = 0;
        for (auto _ : state)
            for (const PrefsChange& c : eightKeys(++i))
                store.setInt(c.key, std::get<int32_t>(*c.value));
    }
    // As above, the directory goes only once the store is closed.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_PrefsEightSingleWrites);

void BM_PrefsGetInt(benchmark::State& state) {
    Engine engine;
    // Sixty other keys, so that the lookup isn't made in a store of one.
    for (int i = 0; i < 60; ++i) Prefs::setInt("key" + std::to_string(i), i);
    Prefs::setInt("coins", 1500);
    // Built once outside the loop, to keep the string's construction out of the timing.
    const std::string key = "coins";
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::getInt(key, 0));
}
BENCHMARK(BM_PrefsGetInt);

// Start the headless driver, wait for its answer to one command, then let it quit.
void BM_HeadlessStartToFirstAnswer(benchmark::State& state) {
    std::string prefs = tempStore("tf-bench-start-");
    for (auto _ : state) {
        testing_support::ChildDriver game(TF_TESTBED, {"--drive", "--prefs", prefs});
        std::string answer;
        if (!game.send("{\"cmd\":\"scene\"}") || !game.readLine(answer))
            state.SkipWithError("the program gave no answer");
        // The clock stops before the child is told to finish, so its shutdown isn't counted as
        // start-up.
        state.PauseTiming();
        game.finish();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(std::filesystem::path(prefs).parent_path());
}
// Real time is needed because the work happens in the child process, while this one mostly waits
// and uses little processor time of its own.
BENCHMARK(BM_HeadlessStartToFirstAnswer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
