#include "shell/MatchMode.h"

#include "shell/ReadOncePerScene.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

namespace {
ReadOncePerScene<MatchMode, &MatchMode::saved> sceneMode;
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
    return sceneMode.get();
}

void MatchMode::holdForThisScene(const MatchMode& mode) {
    sceneMode.hold(mode);
}

void MatchMode::write(Prefs::Transaction& t) const {
    t.setInt(keys::GameMode, gameMode_)
        .setInt(keys::IsLeague, league_)
        .setInt(keys::IsCrazyMode, crazy_)
        .setInt(keys::IsTournament, tournament_)
        .setInt(keys::IsPenalty, penalty_);
    sceneMode.forget();  // the scene that writes them reads them anew
}

}  // namespace game
