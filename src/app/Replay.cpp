/*
 * Plays recorded match logs again and reports how they came out. A log is decoded, handed to
 * MatchJournal::watchNext and its scene requested; the match itself appears as
 * MatchJournal::running() only after frames have run, so the loops here step the engine by 1/60 s
 * and ask the journal after each step. runReplayHeadless holds the match against its log, while
 * runReferee answers line after line in one process and returns to the menu between matches.
 * journalReport only reads the journal and steps nothing.
 */
#include "app/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "match/MatchLogger.h"
#include "shell/Match.h"
#include "shell/MatchJournal.h"
#include "shell/SavedKeys.h"

namespace app {

using game::MatchJournal;
using game::MatchLog;

namespace {
// Frames of 1/60 s a replay may run past its log's last tick before it counts as lost.
constexpr uint32_t graceTicks = 60 * 60;
}  // namespace

std::string watchLog(engine::Engine& engine, std::string_view bytes) {
    game::ReadLog read = game::decode(bytes);
    if (!read.log) return read.error;
    // A copy, because the log is moved away before the scene is loaded.
    const std::string scene = read.log->scene;
    // The name comes out of the log's bytes, so it is checked before anything is queued, and the
    // message quotes at most 64 characters of it.
    if (scene != game::scenes::Game && scene != game::scenes::Penalty)
        return "the match log names the scene \"" + scene.substr(0, 64) + "\", which is no match";
    MatchJournal::watchNext(std::move(*read.log));
    engine.scenes().load(scene);
    return "";
}

std::string watchLogFile(engine::Engine& engine, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the match log " + path;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error = watchLog(engine, bytes);
    return error.empty() ? "" : path + ": " + error;
}

// Each frame checks for a differing turn before it checks for the end, so a difference found on
// the very last turn is still reported as one.
int runReplayHeadless(engine::Engine& engine) {
    for (uint64_t frame = 0;; ++frame) {
        engine.frame(1.0 / 60);
        MatchJournal* journal = MatchJournal::running();
        if (!journal || !journal->replaying()) {
            // 600 frames are ten seconds of game time for the scene to load and the replay to
            // start.
            if (frame > 600) {
                std::printf("replay: the match never began\n");
                return 1;
            }
            continue;
        }
        const auto& logged = journal->watched().events;
        uint32_t lastTick = logged.empty() ? 0 : logged.back().tick;
        if (journal->firstDifferingTurn()) {
            std::printf("replay: turn %d differs: %s\n", journal->firstDifferingTurn(),
                        journal->difference().c_str());
            return 1;
        }
        if (journal->ended()) {
            // The match can end with a different number of events than the log holds, even when no
            // turn was marked as differing.
            if (journal->played().events.size() != journal->watched().events.size()) {
                std::printf("replay: the match ended at tick %u, the log goes on\n",
                            journal->tick());
                return 1;
            }
            std::printf("replay: %d turns, %u ticks; the final digest %s is the log's\n",
                        journal->played().turns(), journal->tick(),
                        game::hexDigest(journal->played().finalDigest()).c_str());
            return 0;
        }
        // With a last event at tick 1000, the replay is given up once it passes tick 4600.
        if (journal->tick() > lastTick + graceTicks) {
            std::printf("replay: the log ends at tick %u and the match does not\n", lastTick);
            return 1;
        }
    }
}

namespace {
// Plays one request to its end or to the tick asked for, and returns the verdict as JSON; failures
// come back as an "error" field, so the caller's loop goes on.
nlohmann::json refereeVerdict(engine::Engine& engine, const std::string& line) {
    size_t space = line.find(' ');
    // Without a space, find gives npos and substr takes the whole line as the log; until then
    // stays 0, which means play to the end.
    std::optional<std::string> bytes = game::fromBase64(line.substr(0, space));
    if (!bytes) return {{"error", "the log is not base64"}};
    uint32_t until = 0;
    if (space != std::string::npos)
        until = static_cast<uint32_t>(std::strtoul(line.c_str() + space + 1, nullptr, 10));
    game::ReadLog read = game::decode(*bytes);
    if (!read.log) return {{"error", read.error}};
    if (read.log->scene != game::scenes::Game) return {{"error", "the log is of no online match"}};
    MatchJournal::watchNext(std::move(*read.log), MatchJournal::Mode::Online);
    engine.scenes().load(game::scenes::Game);
    // Started: the scene loads at the next frame.
    engine.frame(1.0 / 60, false);
    // At most 108000 frames, thirty minutes of match time, so a match that never ends cannot hold
    // up the lines behind it.
    for (uint64_t frame = 0; frame < 60ull * 60 * 30; ++frame) {
        engine.frame(1.0 / 60, false);
        MatchJournal* journal = MatchJournal::running();
        if (!journal || !journal->online()) return {{"error", "the match did not begin"}};
        // To the end: turns pass unplayed after the last flick until the clock ends it.
        bool stop = journal->ended() || (until > 0 && journal->tick() >= until);
        if (!stop) continue;
        const game::Match& match = game::MatchDirector::find()->match;
        // A finished match has its final digest in the journal; one stopped early has none yet, so
        // it is computed from the match as it stands at this tick.
        uint32_t digest = journal->ended() ? journal->played().finalDigest()
                                           : game::MatchLogger::digestNow(match, journal->tick());
        return {{"goals1", match.playerGoals},
                {"goals2", match.opponentGoals},
                {"ended", journal->ended() ? 1 : 0},
                {"tick", journal->tick()},
                {"digest", game::hexDigest(digest)}};
    }
    return {{"error", "the match ran past its longest"}};
}
}  // namespace

int runReferee(engine::Engine& engine) {
    std::string line;
    char chunk[4096];
    // fgets returns at most 4095 characters at a time, so a line of 10000 arrives in three pieces,
    // gathered until the newline comes.
    while (std::fgets(chunk, sizeof chunk, stdin)) {
        line += chunk;
        if (line.empty() || line.back() != '\n') continue;
        line.pop_back();
        nlohmann::json verdict = refereeVerdict(engine, line);
        line.clear();
        std::printf("%s\n", verdict.dump().c_str());
        // Output to a pipe is held in a buffer, and the asking program would wait for an answer
        // that had not left.
        std::fflush(stdout);
        // The load takes effect at a frame, so one is run here to leave the finished match before
        // the next line queues its own.
        engine.scenes().load(game::scenes::Menu);
        engine.frame(1.0 / 60, false);
    }
    return 0;
}

// The log is encoded and then put in base64 because JSON strings cannot carry raw bytes;
// differingTurn is 0 while no turn has differed.
nlohmann::json journalReport() {
    MatchJournal* journal = MatchJournal::running();
    if (!journal) return {{"ok", false}, {"error", "no match is running"}};
    const MatchLog& played = journal->played();
    return {{"ok", true},
            {"replaying", journal->replaying()},
            {"tick", journal->tick()},
            {"turns", played.turns()},
            {"ended", journal->ended()},
            {"finalDigest", game::hexDigest(played.finalDigest())},
            {"differingTurn", journal->firstDifferingTurn()},
            {"difference", journal->difference()},
            {"log", game::toBase64(game::encode(played))}};
}

}  // namespace app
