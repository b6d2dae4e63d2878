// A whole match played again from its log, headless, as fast as it runs: the seeded logs
// of tests/flows/transcripts (a 180-s match with side 1 flicking, the crazy one with both
// sides at it, a shoot-out). From exec, as `tablefootball --headless --replay FILE` runs it
// (the program's start included), and in process from the log's bytes to its last digest,
// as a server refereeing a match would run it. Reports the log's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Replay.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "shell/MatchJournal.h"
#include "shell/ProMusicmanager.h"

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the child gets
// this process's environment.
extern char** environ;

namespace {

std::string logPath(const std::string& name) {
    return std::string(TF_TRANSCRIPTS) + "/" + name + ".tflog";
}

// Reads the file unchanged, with no newline translation or skipped whitespace. A file that cannot
// be opened gives an empty string, not an error.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_ReplayFromExec(benchmark::State& state, const std::string& name) {
    std::string path = logPath(name);
    // A preferences file in the temporary folder, shared by the iterations and removed after the
    // last.
    std::string prefs = (std::filesystem::temp_directory_path() / "tf-replay-bench.db").string();
    std::vector<std::string> args = {TF_EXECUTABLE, "--headless", "--replay",
                                     path,          "--prefs",    prefs};
    // The pointers lead into the strings of args, which must therefore stay alive and unchanged
    // until the last spawn; the null ends the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        auto began = std::chrono::steady_clock::now();
        pid_t child;
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns an error number instead of setting errno, and child holds a process
        // id only when that is 0. Waiting on it before this check would be wrong.
        int failed = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (failed) return state.SkipWithError("cannot start the game");
        int status = 0;
        waitpid(child, &status, 0);
        // The time runs from before the spawn's setup until the child has ended, and counts only
        // because the registrations below ask for UseManualTime.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        // A child killed by a signal has no exit status, so it is tested for separately and also
        // counts as a failure.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("the replay did not reach the log's digests");
    }
    state.counters["log_bytes"] = static_cast<double>(bytesOf(path).size());
    std::filesystem::remove(prefs);
}

void BM_ReplayInProcess(benchmark::State& state, const std::string& name) {
    std::string bytes = bytesOf(logPath(name));
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Building and booting the engine is untimed. The block destroys it before the reset
            // below, also with the timer stopped.
            engine::Engine::Options options;
            engine::Engine engine(options);
            content::boot(engine);
            state.ResumeTiming();
            std::string error = app::watchLog(engine, bytes);
            if (!error.empty()) return state.SkipWithError(error.c_str());
            game::MatchJournal* journal = nullptr;
            // At most 72000 frames, which is 20 minutes of play at 1/60 s, so a replay that does
            // not finish cannot hang the benchmark.
            for (int frame = 0; frame < 60 * 60 * 20; ++frame) {
                engine.frame(1.0 / 60);
                // Asked for again after each frame, as it can be null while no journal is running.
                journal = game::MatchJournal::running();
                if (journal && journal->replaying() && journal->ended()) break;
            }
            state.PauseTiming();
            // The loop may also have stopped at its frame limit, so a missing or unended journal
            // fails here just as a differing turn does.
            if (!journal || !journal->ended() || journal->firstDifferingTurn())
                return state.SkipWithError("the replay did not reach the log's digests");
            state.counters["turns"] = journal->played().turns();
        }
        game::ProMusicmanager::resetForTests();
        // The loop must go round with the timer running, since the next iteration begins by
        // pausing it.
        state.ResumeTiming();
    }
    state.counters["log_bytes"] = static_cast<double>(bytes.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReplayFromExec, Single180s, std::string("single"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ReplayFromExec, Crazy180s, std::string("crazy"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
// Without manual time, what counts here is the stretch between ResumeTiming and PauseTiming:
// reading the log and playing its frames.
BENCHMARK_CAPTURE(BM_ReplayInProcess, Single180s, std::string("single"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ReplayInProcess, Crazy180s, std::string("crazy"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ReplayInProcess, ShootOut, std::string("shootOut"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
