#include "teams/PlayerAI.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Renderers.h"
#include "engine/Time.h"
#include "match/GlobalGameManager.h"
#include "match/playerController.h"
#include "shell/SavedKeys.h"
#include "shell/Timing.h"
#include "teams/FormationManager.h"

namespace game {

using namespace engine;

namespace {
int savedOr(const char* key, int def) { return Prefs::hasKey(key) ? Prefs::getInt(key, def) : def; }

}  // namespace

TextureRef PlayerAI::flagFor(const std::vector<TextureRef>& flags, int team) {
    if (flags.empty()) return nullptr;
    if (team < 0 || team >= static_cast<int>(flags.size())) {
        Debug::logError("Team " + std::to_string(team) + " has no flag; flag 0 is shown");
        team = 0;
    }
    return flags[static_cast<size_t>(team)];
}

void PlayerAI::showFlag(GameObject& unit, const TextureRef& flag) {
    if (!flag) return;
    if (auto* disc = unit.getComponent<DiscRenderer>()) disc->material->mainTexture = flag;
}

void PlayerAI::setCollidersEnabled(GameObject& unit, bool enabled) {
    for (auto* c : unit.getComponents<Collider>()) c->setEnabled(enabled);
}

void PlayerAI::prepareSide(std::vector<GameObject*>& team, const char* tag, const char* prefix, int flag) {
    team = GameObject::findGameObjectsWithTag(tag);
    TextureRef picture = flagFor(availableFlags, flag);
    int n = 1;
    for (GameObject* unit : team) {
        unit->name = prefix + std::to_string(n);
        if (auto* control = unit->getComponent<playerController>()) control->unitIndex = n;
        showFlag(*unit, picture);
        ++n;
    }
}

void PlayerAI::start() {
    playerFormation = savedOr(keys::PlayerFormation, 0);
    playerFlag = savedOr(keys::PlayerFlag, 0);
    prepareSide(playerTeam, tags::Player, "PlayerUnit-", playerFlag);
    bool twoPlayers = GlobalGameManager::gameMode == 1;
    player2Team.clear();
    if (twoPlayers) {
        player2Formation = savedOr(keys::Player2Formation, 0);
        player2Flag = savedOr(keys::Player2Flag, 1);
        prepareSide(player2Team, tags::Player_2, "Player2Unit-", player2Flag);
    }
    bool penalty = GlobalGameManager::isPenaltyKick;
    if (penalty) startSequence(goToPosition(playerTeam, GlobalGameManager::playerDestination, 1));
    else startSequence(changeFormation(playerTeam, playerFormation, 1, 1));
    if (twoPlayers) {
        if (penalty) startSequence(goToPosition(player2Team, GlobalGameManager::AIDestination, 1));
        else startSequence(changeFormation(player2Team, player2Formation, 1, -1));
    }
}

Sequence PlayerAI::changeFormation(std::vector<GameObject*> team, int formationIndex, float speed, int dir) {
    std::vector<Vec3> starts;
    for (GameObject* unit : team) {
        starts.push_back(unit->transform().position());
        setCollidersEnabled(*unit, false);
    }
    float t = 0;
    do {
        t += Time::deltaTime() * speed;
        float h = smooth(t);
        for (size_t i = 0; i < team.size(); ++i) {
            Vec3 slot = FormationManager::getPositionInFormation(formationIndex, static_cast<int>(i));
            team[i]->transform().setPosition({starts[i].x * (1 - h) + slot.x * static_cast<float>(dir) * h,
                                              starts[i].y * (1 - h) + slot.y * h, FormationManager::fixedZ});
        }
        co_await Wait::frame();
    } while (stillBelow(t, 1));
    for (GameObject* unit : team) setCollidersEnabled(*unit, true);
}

Sequence PlayerAI::goToPosition(std::vector<GameObject*> unit, Vec3 pos, float speed) {
    if (unit.empty()) co_return;
    GameObject& u = *unit[0];
    if (auto* rb = u.getComponent<Rigidbody>()) {
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
    Debug::log(u.name + " position is fixed.");
    Vec3 start = u.transform().position();
    setCollidersEnabled(u, false);
    float t = 0;
    do {
        t += Time::deltaTime() * speed;
        float h = smooth(t);
        u.transform().setPosition({start.x * (1 - h) + pos.x * h, start.y * (1 - h) + pos.y * h, start.z});
        co_await Wait::frame();
    } while (stillBelow(t, 1));
    setCollidersEnabled(u, true);
}

}  // namespace game
