// The CPU's levels against two fixed players: the reference (200 seeded whole matches a
// level, its unit nearest the ball flicked goalward every turn) and a beginner (130 seeded
// 180-s matches a level, its unit nearest the ball flicked through the ball at the goal).
// Prints goals for and against and the wins of each side; and how long the Hard level thinks
// over a turn.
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

namespace {

constexpr int kReferenceMatches = 200, kBeginnerMatches = 130;

void BM_CpuLevelAgainst(benchmark::State& state, SideOne player, game::CpuLevel level) {
    bench::prepareContent();
    int matches = player == SideOne::Beginner ? kBeginnerMatches : kReferenceMatches;
    long cpuGoals = 0, playerGoals = 0, cpuWins = 0, playerWins = 0, draws = 0;
    for (auto _ : state) {
        for (uint32_t seed = 1; seed <= static_cast<uint32_t>(matches); ++seed) {
            Match match(player, false, seed, static_cast<int>(level));
            do match.frame();
            while (!match.finished());
            int cpu = match.state().opponentGoals, them = match.state().playerGoals;
            cpuGoals += cpu;
            playerGoals += them;
            cpuWins += cpu > them;
            playerWins += them > cpu;
            draws += cpu == them;
        }
    }
    const char* who = player == SideOne::Beginner ? "beginner" : "reference";
    state.counters["cpu_goals"] = static_cast<double>(cpuGoals);
    state.counters["player_goals"] = static_cast<double>(playerGoals);
    state.counters["cpu_wins"] = static_cast<double>(cpuWins);
    state.counters["player_wins"] = static_cast<double>(playerWins);
    state.counters["draws"] = static_cast<double>(draws);
    long decided = cpuWins + playerWins;
    std::printf(
        "%-6s against the %s, %d matches: CPU goals %ld, %s goals %ld; CPU won %ld, %s won "
        "%ld (%.0f %% of those decided), drawn %ld\n",
        game::nameOf(level), who, matches, cpuGoals, who, playerGoals, cpuWins, who, playerWins,
        decided ? 100.0 * static_cast<double>(playerWins) / static_cast<double>(decided) : 0.0,
        draws);
}
// Each level against the reference player and against a beginner.
const bool kLevelsRegistered = [] {
    using game::CpuLevel;
    for (auto [who, side] :
         {std::pair{"Reference", SideOne::TowardGoal}, std::pair{"Beginner", SideOne::Beginner}})
        for (CpuLevel level : {CpuLevel::Easy, CpuLevel::Normal, CpuLevel::Hard})
            benchmark::RegisterBenchmark(
                (std::string("BM_CpuLevelAgainst/") + who + game::nameOf(level)).c_str(),
                BM_CpuLevelAgainst, side, level)
                ->Unit(benchmark::kSecond)
                ->Iterations(1);
    return true;
}();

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
