// The CPU's levels against one fixed reference player: 200 seeded whole matches a level, the
// reference flicking its unit nearest the ball goalward every turn. Prints goals for and
// against and the wins of each side; and how long the Hard level thinks over a turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "MatchHarness.h"
#include "shell/CpuLevel.h"
#include "teams/CpuLookAhead.h"
#include "teams/OpponentAI.h"

using namespace engine;
using bench::Match;
using bench::SideOne;
using GGM = game::GlobalGameManager;

namespace {

constexpr int kMatches = 200;

void BM_CpuLevelAgainstReference(benchmark::State& state, game::CpuLevel level) {
    bench::prepareContent();
    long cpuGoals = 0, referenceGoals = 0, cpuWins = 0, referenceWins = 0, draws = 0;
    for (auto _ : state) {
        for (uint32_t seed = 1; seed <= kMatches; ++seed) {
            Match match(SideOne::TowardGoal, false, seed, static_cast<int>(level));
            do match.frame();
            while (!match.finished());
            int cpu = GGM::opponentGoals, reference = GGM::playerGoals;
            cpuGoals += cpu;
            referenceGoals += reference;
            cpuWins += cpu > reference;
            referenceWins += reference > cpu;
            draws += cpu == reference;
        }
    }
    state.counters["cpu_goals"] = static_cast<double>(cpuGoals);
    state.counters["reference_goals"] = static_cast<double>(referenceGoals);
    state.counters["cpu_wins"] = static_cast<double>(cpuWins);
    state.counters["reference_wins"] = static_cast<double>(referenceWins);
    state.counters["draws"] = static_cast<double>(draws);
    std::printf(
        "%-6s %d matches: CPU goals %ld, reference goals %ld; CPU won %ld, reference "
        "won %ld, drawn %ld\n",
        game::nameOf(level), kMatches, cpuGoals, referenceGoals, cpuWins, referenceWins, draws);
}
BENCHMARK_CAPTURE(BM_CpuLevelAgainstReference, Easy, game::CpuLevel::Easy)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CpuLevelAgainstReference, Normal, game::CpuLevel::Normal)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CpuLevelAgainstReference, Hard, game::CpuLevel::Hard)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The Hard level's look-ahead over the positions of a whole match, one every half second:
// its mean and its slowest.
void BM_HardTurnThinking(benchmark::State& state) {
    bench::prepareContent();
    using Clock = std::chrono::steady_clock;
    double total = 0, slowest = 0;
    long turns = 0;
    for (auto _ : state) {
        Match match(SideOne::TowardGoal, false, 7, static_cast<int>(game::CpuLevel::Hard));
        match.frame();
        GameObject* ball = GameObject::findWithTag("ball");
        while (!match.finished()) {
            for (int i = 0; i < 30 && !match.finished(); ++i) match.frame();
            auto t0 = Clock::now();
            game::FlickPlan plan =
                game::bestFlick(game::OpponentAI::myTeam, *ball, -16.5f, -4.7f, 2.7f);
            double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            benchmark::DoNotOptimize(plan);
            total += seconds;
            slowest = std::max(slowest, seconds);
            ++turns;
        }
    }
    state.counters["mean_us"] = total / static_cast<double>(turns) * 1e6;
    state.counters["slowest_us"] = slowest * 1e6;
}
BENCHMARK(BM_HardTurnThinking)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
