/*
 * Turns the five saved mode keys into one value and back. Scenes ask a per-scene cache that loads
 * through `saved`; `write` puts all five keys into the caller's transaction and drops the cached
 * value, while a held mode takes its place without touching the store.
 */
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
    return readFrom([](const char* key) { return Prefs::getInt(key, 0); });
}

MatchMode MatchMode::readFrom(const std::function<int32_t(const char* key)>& read) {
    // This order is the constructor's and that of `keys` in kModes. All five are int32_t, so a
    // swapped pair would still compile.
    return {read(keys::GameMode), read(keys::IsLeague), read(keys::IsCrazyMode),
            read(keys::IsTournament), read(keys::IsPenalty)};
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
