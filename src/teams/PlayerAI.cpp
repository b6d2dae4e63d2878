/*
 * Reads each human side's saved formation and flag, finds its units by tag, numbers them, puts the
 * flag on their discs and sets them gliding. start() runs this in a fixed order: prepareSide()
 * fills the static team vector first, because the glide then gets its own copy of it. The second
 * side goes through the same steps when gameMode is 1.
 */
#include "teams/PlayerAI.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Renderers.h"
#include "shell/SavedKeys.h"
#include "teams/Glides.h"
#include "teams/SideUnit.h"

namespace game {

using namespace engine;

namespace {
int savedOr(const char* key, int def) {
    return Prefs::hasKey(key) ? Prefs::getInt(key, def) : def;
}

}  // namespace

TextureRef PlayerAI::flagFor(const std::vector<TextureRef>& flags, int team) {
    // An empty list gives null, which showFlag() takes as "leave the disc as it is"; past this
    // check flag 0 exists for the fallback below.
    if (flags.empty()) return nullptr;
    if (team < 0 || team >= static_cast<int>(flags.size())) {
        Debug::logErrorOncePerScene("Team " + std::to_string(team) +
                                    " has no flag; flag 0 is shown");
        team = 0;
    }
    return flags[static_cast<size_t>(team)];
}

void PlayerAI::showFlag(GameObject& unit, const TextureRef& flag) {
    if (!flag) return;
    if (auto* disc = unit.getComponent<DiscRenderer>()) disc->material->mainTexture = flag;
}

void PlayerAI::prepareSide(std::vector<GameObject*>& team, const char* tag, const char* prefix,
                           int flag) {
    team = GameObject::findGameObjectsWithTag(tag);
    TextureRef picture = flagFor(availableFlags, flag);
    // Numbers start at 1 in the order the tag search returns, so the first disc becomes
    // "PlayerUnit-1".
    int n = 1;
    for (GameObject* unit : team) {
        unit->name = prefix + std::to_string(n);
        if (auto* placed = unit->getComponent<SideUnit>()) placed->unitIndex = n;
        showFlag(*unit, picture);
        ++n;
    }
}

void PlayerAI::start() {
    playerFormation = savedOr(keys::PlayerFormation, 0);
    playerFlag = savedOr(keys::PlayerFlag, 0);
    prepareSide(playerTeam, tags::Player, "PlayerUnit-", playerFlag);
    bool twoPlayers = match().gameMode == 1;
    // The vector is static and outlives the scene, so a match without a second side must drop the
    // units of an earlier one.
    player2Team.clear();
    if (twoPlayers) {
        player2Formation = savedOr(keys::Player2Formation, 0);
        // The default is 1, not 0, so two sides with nothing saved show different flags.
        player2Flag = savedOr(keys::Player2Flag, 1);
        prepareSide(player2Team, tags::Player_2, "Player2Unit-", player2Flag);
    }
    bool penalty = match().isPenaltyKick;
    if (penalty)
        startSequence(goToPosition(playerTeam, match().playerDestination, 1));
    else
        startSequence(changeFormation(playerTeam, playerFormation, 1, 1));
    if (twoPlayers) {
        if (penalty)
            startSequence(goToPosition(player2Team, match().AIDestination, 1));
        else
            startSequence(changeFormation(player2Team, player2Formation, 1, -1));
    }
}

Sequence PlayerAI::changeFormation(std::vector<GameObject*> team, int formationIndex, float speed,
                                   int dir) {
    return formationGlide(std::move(team), formationIndex, speed, dir);
}

Sequence PlayerAI::goToPosition(std::vector<GameObject*> unit, Vec3 pos, float speed) {
    return spotGlide(std::move(unit), pos, speed);
}

}  // namespace game
