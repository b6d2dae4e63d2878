// The seeded match of the transcripts through the driver, in process, as the browser build
// runs it on its page (Module.drive, line by line, no pipe between): once to make the
// pictures and sounds, then again, timed. bench/web_bench.mjs divides the browser's time by
// this one, so that both sides of its ratio are the game's own work.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "shell/ProMusicmanager.h"

namespace {

std::vector<std::string> matchLines() {
    std::vector<std::string> lines;
    std::ifstream in(TF_TRANSCRIPTS "/match.commands.jsonl");
    for (std::string line; std::getline(in, line);)
        if (line.size() > 2) lines.push_back(line.substr(2));  // "+ " or "- " before each
    return lines;
}

void BM_SecondSeededMatchThroughTheDriver(benchmark::State& state) {
    const std::vector<std::string> lines = matchLines();
    if (lines.empty()) return state.SkipWithError("no transcript lines");
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Options options;
        options.seed = 21;  // the page's ?drive&seed=21&prefs=
        {
            engine::Engine engine(options);
            content::boot(engine);
            app::Driver driver(engine, 60);
            for (const std::string& l : lines) driver.handle(l);
            state.ResumeTiming();
            for (const std::string& l : lines) benchmark::DoNotOptimize(driver.handle(l));
            state.PauseTiming();
        }
        game::ProMusicmanager::resetForTests();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_SecondSeededMatchThroughTheDriver)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
