#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Physics.h"

class b2World;

namespace engine {

class World;

// The Box2D world behind the physics components. Each object with a live rigid body or
// collider has one body record; any change to which of its components take part rebuilds
// that record, which keeps the bookkeeping trivially correct. Edits to shapes, scales and
// tunings are counted (Tracked.h), so a step with none does no bookkeeping at all.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A scene's physics begins anew: Box2D keeps what its last bodies left (freed proxies and
    // contacts, reused in another order), so a world with no bodies left is made again and
    // a scene's match plays the same whatever ran before it. Bodies still alive keep theirs.
    void startAfresh();
    void relink(GameObject& object);
    void step(float dt);
    void dispatchEvents(World& world);
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, bool hitTriggers) const;
    std::optional<CastHit> circleCast(Vec2 from, float radius, Vec2 direction, float maxDistance,
                                      const GameObject* ignore) const;
    std::optional<RaycastHit> fingerTarget(Vec2 point, float finger) const;

    size_t bodyCount() const { return records_.size(); }
    // The time the steps took, whole and in Box2D's own step, for the share of a frame that
    // the physics takes (bench/match_bench).
    struct StepTimes {
        long steps = 0;
        double seconds = 0, box2dSeconds = 0;
    };
    const StepTimes& stepTimes() const { return stepTimes_; }

    struct Contact {
        GameObject* a;
        GameObject* b;
        bool trigger;
    };

  private:
    friend struct BodyRecord;
    friend class Rigidbody;
    void build(BodyRecord& record);
    void pushSettings(BodyRecord& record);
    void pushForce(BodyRecord& record);
    void pullTransforms();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<class ContactRecorder> recorder_;
    std::unordered_map<const GameObject*, std::unique_ptr<BodyRecord>> records_;
    std::vector<BodyRecord*> order_;  // creation order, so results never depend on hashing
    std::vector<Contact> contacts_;
    std::vector<Contact> dispatching_;  // kept, so that no step allocates
    std::vector<GameObject*> stale_;
    StepTimes stepTimes_;
    uint64_t seenShapeEdits_ = ~0ull;
    uint64_t seenTuningEdits_ = ~0ull;
};

}  // namespace engine
