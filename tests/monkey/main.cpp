// The long random-input run: EVENTS seeded events spread over every scene and mode of the real
// game, under the sanitizers of the build it comes from. Prints what it ran and the slowest
// frame; a fault ends the process (scripts/monkey counts those).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "sdk/HouseAds.h"
#include "support/Monkey.h"

namespace {

// One run of the monkey: the scene to open and the prefs written just before it loads. The same
// scene may stand in the table several times, told apart only by its keys.
struct Stage {
    const char* scene;
    std::vector<std::pair<const char*, int>> keys;
};

const std::vector<Stage> kStages = {
    {"Loading", {}},
    {"Menu-c#", {}},
    {"Config-c#", {}},
    {"PLayerShuffle", {}},
    {"Leagues", {{"PlayerMoney", 5000}}},
    {"Tournament-c#", {{"IsTournament", 1}}},
    {"Game-c#", {{"GameMode", 0}}},
    {"Game-c#", {{"GameMode", 1}}},
    {"Game-c#", {{"IsCrazyMode", 1}}},
    {"Game-c#", {{"IsLeague", 1}, {"LeagueDuration", 60}}},
    {"Penalty-c#", {{"IsPenalty", 1}}},
    {"Shop-c#", {{"PlayerMoney", 100000}}},
    {"ShopTeam-c#", {{"PlayerMoney", 100000}}},
    {"ShopFormation-c#", {{"PlayerMoney", 100000}}},
    {"BuyCoinPack-c#", {}},
    {"Lesson", {}},
    {"Records", {}},
    {"Game-c#", {{"IsLeague", 1}, {"LeagueDuration", 3}}},  // soon over: the result, replays
};

}  // namespace

int main(int argc, char** argv) {
    long events = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    auto seed = static_cast<uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    if (events <= 0) {
        std::fprintf(stderr, "usage: tablefootball_monkey [EVENTS] [SEED]\n");
        return 2;
    }
    // Rounded up, so the shares cover the whole count: 1,000,000 over 18 stages gives 55,556 each,
    // and the min() below leaves the last one 55,548. With 5 events the share is 1, and the stages
    // after the fifth are asked for none.
    long perStage = events / static_cast<long>(kStages.size()) + 1;
    long ran = 0, frames = 0, quits = 0;
    double slowest = 0;
    std::string slowestScene;
    for (size_t i = 0; i < kStages.size(); ++i) {
        engine::Engine::Options o;
        // Each stage has its own seed, fixed by SEED and its place in the table, so moving a row
        // changes what that row plays.
        o.seed = seed + static_cast<uint32_t>(i);
        engine::Engine engine(o);
        content::boot(engine);
        sdk::HouseAds::fillAll(true);
        // The keys go in after boot and before load, so the scene finds them when it starts.
        for (const auto& [key, value] : kStages[i].keys) engine::Prefs::setInt(key, value);
        engine.scenes().load(kStages[i].scene);
        auto r = testing_support::runMonkey(engine, seed * 7919u + static_cast<uint32_t>(i),
                                            std::min(perStage, events - ran), kStages[i].scene);
        ran += r.events;
        frames += r.frames;
        quits += r.quits;
        if (r.slowestFrameMs > slowest) {
            slowest = r.slowestFrameMs;
            slowestScene = r.slowestScene;
        }
        std::printf("%-17s %8ld events %9ld frames, slowest frame %.1f ms\n", kStages[i].scene,
                    r.events, r.frames, r.slowestFrameMs);
        // Flushed at once: a fault in the next stage ends the process, and a buffered line would
        // be lost with it.
        std::fflush(stdout);
    }
    std::printf("events run: %ld, frames: %ld, quits played through: %ld\n", ran, frames, quits);
    std::printf("slowest frame: %.1f ms (in %s)\n", slowest, slowestScene.c_str());
    return 0;
}
