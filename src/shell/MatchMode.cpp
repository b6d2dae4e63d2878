#include "shell/MatchMode.h"

#include <array>

#include "shell/MatchModes.h"
#include "shell/ReadOncePerScene.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

namespace {
ReadOncePerScene<MatchMode, &MatchMode::saved> sceneMode;
}  // namespace

MatchMode MatchMode::of(Choice choice) {
    const std::array<int32_t, 5>& k = rowOf(choice).keys;
    return {k[0], k[1], k[2], k[3], k[4]};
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
