#include "shell/MatchMode.h"

#include "engine/Scenes.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

namespace {
// The scene whose mode `current` holds (0: none).
uint64_t readInScene = 0;
MatchMode readMode;
}  // namespace

MatchMode MatchMode::of(Choice choice) {
    switch (choice) {
        case Choice::SinglePlayer:
            return {0, 1, 0, 0, 0};
        case Choice::TwoPlayers:
            return {1, 0, 0, 0, 0};
        case Choice::Tournament:
            return {0, 0, 0, 1, 0};
        case Choice::Penalty:
            return {0, 0, 0, 0, 1};
        case Choice::Crazy:
            return {0, 0, 1, 0, 0};
    }
    return {};
}

MatchMode MatchMode::saved() {
    return {Prefs::getInt(keys::GameMode, 0), Prefs::getInt(keys::IsLeague, 0),
            Prefs::getInt(keys::IsCrazyMode, 0), Prefs::getInt(keys::IsTournament, 0),
            Prefs::getInt(keys::IsPenalty, 0)};
}

const MatchMode& MatchMode::current() {
    uint64_t scene = Scenes::sceneSerial();
    if (readInScene != scene) {
        readMode = saved();
        readInScene = scene;
    }
    return readMode;
}

void MatchMode::holdForThisScene(const MatchMode& mode) {
    readMode = mode;
    readInScene = Scenes::sceneSerial();
}

void MatchMode::write(Prefs::Transaction& t) const {
    t.setInt(keys::GameMode, gameMode_)
        .setInt(keys::IsLeague, league_)
        .setInt(keys::IsCrazyMode, crazy_)
        .setInt(keys::IsTournament, tournament_)
        .setInt(keys::IsPenalty, penalty_);
    readInScene = 0;  // the scene that writes them reads them anew
}

}  // namespace game
