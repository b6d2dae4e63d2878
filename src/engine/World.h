#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/HookList.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class Component;
class SequenceScheduler;

// The objects that exist now, in creation order, and their lifecycle: deferred awakening
// while a scene is built, start/update/lateUpdate passes, and destruction at the end of the
// frame.
class World {
  public:
    explicit World(SequenceScheduler& sequences);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& create(std::string name, std::string tag, GameObject* parent);
    GameObject& instantiate(const GameObject& original, const Vec3* position, const Quat* rotation);
    void destroy(GameObject& object, double delaySeconds, double now);
    void keepAcrossLoads(GameObject& object);

    // Live objects in creation order; inactive ones only when asked for.
    std::vector<GameObject*> objects(bool includeInactive = false) const;
    GameObject* objectById(uint64_t id) const;  // live, active or not; null when gone
    GameObject* find(const std::string& name) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    size_t liveCount() const;

    // While a scene is built, awake and onEnable wait until the whole scene exists.
    void beginBuild() { building_ = true; }
    void endBuild();
    bool building() const { return building_; }

    void runStart();
    void runEarlyUpdate();
    void runUpdate();
    void runLateUpdate();
    // Calls fn for every live (active and enabled) component of the object.
    void forEachLiveComponent(GameObject& object, const std::function<void(Component&)>& fn);

    void processDestroys(double now);
    void unloadScene();
    void clear();

    SequenceScheduler& sequences() { return sequences_; }

  private:
    friend class GameObject;
    friend class Component;
    // Keeps the hook lists in step with a component that just became live or stopped being.
    void noteLive(Component& component);
    void joinHookLists(Component& component);
    void leaveHookLists(Component& component);
    void awakenSubtree(GameObject& object);
    void markDestroyed(GameObject& object);
    void freeDestroyed();
    GameObject& cloneInto(const GameObject& original, GameObject* parent);

    struct DelayedDestroy {
        uint64_t id;
        double at;
    };

    SequenceScheduler& sequences_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<DelayedDestroy> delayed_;
    HookList toStart_, earlyUpdaters_, updaters_, lateUpdaters_;
    uint64_t nextId_ = 1;
    bool building_ = false;
    bool pendingFree_ = false;
};

}  // namespace engine
