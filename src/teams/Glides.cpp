/*
 * Moves units smoothly to their places over several frames, for a whole team or a single unit.
 * Each glide notes the start, switches the colliders off, blends from start to goal once a frame
 * and switches the colliders on again at the end.
 */
#include "teams/Glides.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "shell/Timing.h"
#include "teams/FormationManager.h"

namespace game {

using namespace engine;

namespace {
// A gliding unit passes through the others: its colliders are off until it has arrived.
void setCollidersEnabled(GameObject& unit, bool enabled) {
    for (auto* c : unit.getComponents<Collider>()) c->setEnabled(enabled);
}
}  // namespace

// The team is taken by value so that the sequence keeps its own list across frames; the units
// themselves must outlive the glide.
Sequence formationGlide(std::vector<GameObject*> team, int formationIndex, float speed, int dir) {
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
            Vec3 slot =
                FormationManager::getPositionInFormation(formationIndex, static_cast<int>(i));
            // Blends from the noted start, not the current place, so steps do not add up. From x =
            // 3 to slot -15 with dir -1, h = 0.5 gives 1.5 + 7.5 = 9.
            team[i]->transform().setPosition(
                {starts[i].x * (1 - h) + slot.x * static_cast<float>(dir) * h,
                 starts[i].y * (1 - h) + slot.y * h, FormationManager::fixedZ});
        }
        co_await Wait::frame();
    } while (stillBelow(t, 1));
    for (GameObject* unit : team) setCollidersEnabled(*unit, true);
}

Sequence spotGlide(std::vector<GameObject*> unit, Vec3 pos, float speed) {
    if (unit.empty()) co_return;
    GameObject& u = *unit[0];
    // Speed left over from play would otherwise carry on against the glide.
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
        u.transform().setPosition(
            {start.x * (1 - h) + pos.x * h, start.y * (1 - h) + pos.y * h, start.z});
        co_await Wait::frame();
    } while (stillBelow(t, 1));
    setCollidersEnabled(u, true);
}

}  // namespace game
