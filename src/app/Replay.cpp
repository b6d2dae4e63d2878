#include "app/Replay.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/Engine.h"
#include "engine/Scenes.h"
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
    const std::string scene = read.log->scene;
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

int runReplayHeadless(engine::Engine& engine) {
    for (uint64_t frame = 0;; ++frame) {
        engine.frame(1.0 / 60);
        MatchJournal* journal = MatchJournal::running();
        if (!journal || !journal->replaying()) {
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
        if (journal->tick() > lastTick + graceTicks) {
            std::printf("replay: the log ends at tick %u and the match does not\n", lastTick);
            return 1;
        }
    }
}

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
