/*
 * Owns the game objects and takes them from creation through waking and the frame passes to
 * removal. Waking is held back while a scene or a copy is being built, so hooks find the whole of
 * it in place. Destruction has two steps: marking takes an object out of lookups and hook lists at
 * once, and freeDestroyed later runs the last hooks and releases the memory. Code that can call
 * hooks loops by index, because a hook may create objects or components and so move the vectors'
 * storage.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SequenceScheduler.h"
#include "engine/Tracked.h"

namespace engine {

World::World(SequenceScheduler& sequences) : sequences_(sequences) {}

World::~World() {
    // Done here, while the members still exist, because the onDestroy hooks may call back into the
    // world. The scheduler must outlive the world, as clearing stops the sequences of each object.
    clear();
}

GameObject& World::create(std::string name, std::string tag, GameObject* parent) {
    // The vector holds pointers, so a returned reference stays valid when it grows. Ids count up
    // and are not reused, so a stale id cannot find a newer object.
    objects_.push_back(std::unique_ptr<GameObject>(
        new GameObject(*this, nextId_++, std::move(name), std::move(tag))));
    LayoutEdits::note();
    GameObject& object = *objects_.back();
    if (parent) object.transform().setParent(&parent->transform(), false);
    return object;
}

GameObject& World::cloneInto(const GameObject& original, GameObject* parent) {
    GameObject& copy = create(original.name, original.tag, nullptr);
    // Set directly, like the parent link and the transform below, so nothing wakes while the copy
    // is half made.
    copy.activeSelf_ = original.activeSelf_;
    if (parent) {
        copy.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&copy.transform_);
    }
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    for (const auto& c : original.components_) {
        // The clone takes over its own clone function and hook flags as well, so it can be copied
        // again and joins the right passes once live.
        auto clone = c->clone_(*c);
        clone->clone_ = c->clone_;
        clone->gameObject_ = &copy;
        clone->hooks_ = c->hooks_;
        clone->addedOrder_ = c->addedOrder_;
        copy.components_.push_back(std::move(clone));
    }
    for (const Transform* child : original.transform_.children_) cloneInto(*child->owner_, &copy);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, const Vec3* position,
                               const Quat* rotation) {
    // Remembered rather than reset to false: inside a scene build the flag stays up, and endBuild
    // wakes this copy along with the rest.
    bool wasBuilding = building_;
    building_ = true;  // the whole copy exists before any of it wakes
    GameObject& copy = cloneInto(original, nullptr);
    copy.name += "(Clone)";
    if (position) copy.transform_.localPosition_ = *position;
    if (rotation) copy.transform_.localRotation_ = rotation->normalized();
    building_ = wasBuilding;
    if (!building_) awakenSubtree(copy);
    return copy;
}

void World::awakenSubtree(GameObject& object) {
    // The parent's components wake before those of its children. Components of an inactive object
    // are passed over.
    if (object.activeInHierarchy()) {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            object.components_[i]->awakeOnce();
            object.components_[i]->refreshLiveState();
        }
    }
    for (size_t i = 0; i < object.transform_.children_.size(); ++i)
        awakenSubtree(*object.transform_.children_[i]->owner_);
}

void World::endBuild() {
    // Lowered before the loop, so an instantiate made inside an awake wakes its copy at once. The
    // size is read again each round, so objects added meanwhile are visited too.
    building_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.activeInHierarchy()) continue;
        for (size_t k = 0; k < o.components_.size(); ++k) {
            o.components_[k]->awakeOnce();
            o.components_[k]->refreshLiveState();
        }
    }
}

void World::destroy(GameObject& object, double delaySeconds, double now) {
    if (object.destroyed_) return;
    if (delaySeconds > 0) {
        // Kept by id and absolute time: a delay of 2.5 asked for at 10 falls due at 12.5. Until
        // then the object is fully live, and if it goes earlier the id matches nothing.
        delayed_.push_back({object.id_, now + delaySeconds});
        return;
    }
    markDestroyed(object);
}

void World::markDestroyed(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    pendingFree_ = true;
    LayoutEdits::note();
    // Leaving the lists now, not when the memory is freed, keeps its update hooks from being
    // called in the rest of the frame.
    for (auto& c : object.components_) leaveHookLists(*c);
    sequences_.stopOwnedBy(object);
    for (Transform* c : object.transform_.children_) markDestroyed(*c->owner_);
}

void World::keepAcrossLoads(GameObject& object) {
    // Only this object carries the flag; unloadScene finds its descendants kept by walking up
    // their parents.
    object.keptAcrossLoads_ = true;
}

std::vector<GameObject*> World::objects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->destroyed_ && (includeInactive || o->activeInHierarchy())) out.push_back(o.get());
    return out;
}

GameObject* World::objectById(uint64_t id) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->id() == id) return o.get();
    return nullptr;
}

GameObject* World::find(const std::string& name) const {
    // With several active objects of one name, the one created first is returned.
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

size_t World::liveCount() const {
    return std::count_if(objects_.begin(), objects_.end(),
                         [](const auto& o) { return !o->destroyed_; });
}

// The hook lists hold only components that may be called now: live, started, and on an
// object that is not going at the end of this frame; the passes need no checks.
void World::noteLive(Component& c) {
    // A component switched off and on again after its start goes straight back to the update
    // lists, with no second start. One switched off before its start waits in toStart_ again when
    // it returns.
    if (!c.live_)
        leaveHookLists(c);
    else if (!c.started_)
        toStart_.add(c);
    else
        joinHookLists(c);
}

void World::joinHookLists(Component& c) {
    if (c.hooks_.earlyUpdate) earlyUpdaters_.add(c);
    if (c.hooks_.update) updaters_.add(c);
    if (c.hooks_.lateUpdate) lateUpdaters_.add(c);
}

void World::leaveHookLists(Component& c) {
    // Takes the component out of all four lists without asking which it is in, so remove must
    // accept one that is absent.
    for (HookList* list : {&toStart_, &earlyUpdaters_, &updaters_, &lateUpdaters_}) list->remove(c);
}

void World::runStart() {
    toStart_.run([&](Component& c) {
        // All the bookkeeping comes before start(). If start() disables its own component,
        // noteLive can then take it out of the lists; joining afterwards would put it back.
        toStart_.remove(c);
        c.started_ = true;
        joinHookLists(c);
        c.start();
    });
}

void World::runEarlyUpdate() {
    earlyUpdaters_.run([](Component& c) { c.earlyUpdate(); });
}

void World::runUpdate() {
    updaters_.run([](Component& c) { c.update(); });
}

void World::runLateUpdate() {
    lateUpdaters_.run([](Component& c) { c.lateUpdate(); });
}

void World::forEachLiveComponent(GameObject& object, const std::function<void(Component&)>& fn) {
    for (size_t k = 0; k < object.components_.size(); ++k) {
        Component& c = *object.components_[k];
        // Checked again for each component, since fn may destroy the object or disable a later
        // component.
        if (c.live_ && !object.destroyed_) fn(c);
    }
}

void World::processDestroys(double now) {
    if (!delayed_.empty()) {
        std::vector<DelayedDestroy> due;
        std::erase_if(delayed_, [&](const DelayedDestroy& d) {
            // Something due exactly now goes in this call.
            if (d.at > now) return false;
            due.push_back(d);
            return true;
        });
        for (const auto& d : due)
            for (auto& o : objects_)
                if (o->id_ == d.id) markDestroyed(*o);
    }
    if (pendingFree_) freeDestroyed();
}

void World::freeDestroyed() {
    // Hooks first, for every doomed object, while all of them still exist; then free memory.
    // Hooks may destroy more objects, so go round until nothing new is doomed.
    while (pendingFree_) {
        // Lowered before the sweep, so a destroy made by a hook raises it again and brings another
        // round. Components already dealt with are skipped by their own destroyed_ flag.
        pendingFree_ = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (!o.destroyed_) continue;
            for (size_t k = 0; k < o.components_.size(); ++k) {
                Component& c = *o.components_[k];
                if (c.destroyed_) continue;
                c.refreshLiveState();  // onDisable while it was live
                c.destroyed_ = true;
                // A component that never woke, such as one on an object that was never active,
                // gets no onDestroy.
                if (c.awoken_) c.onDestroy();
            }
        }
    }
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Stable, because lookups and wake order rely on objects_ staying in creation order.
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const auto& o) { return !o->destroyed_; });
    // The doomed are moved out and objects_ is shortened before any memory is freed, so
    // destructors run with the list already whole.
    doomed.assign(std::make_move_iterator(keep), std::make_move_iterator(objects_.end()));
    objects_.erase(keep, objects_.end());
    // A layout made between the mark and now may still hold them.
    if (!doomed.empty()) LayoutEdits::note();
    doomed.clear();
}

void World::unloadScene() {
    LayoutEdits::note();
    auto kept = [](const GameObject& o) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (t->gameObject().keptAcrossLoads_) return true;
        return false;
    };
    for (auto& o : objects_)
        if (!kept(*o)) {
            // Marked one by one rather than through markDestroyed, which would take the children
            // along, kept ones included.
            o->destroyed_ = true;
            for (auto& c : o->components_) leaveHookLists(*c);
            sequences_.stopOwnedBy(*o);
            pendingFree_ = true;
        }
    // A kept child of a dropped parent becomes a root.
    for (auto& o : objects_)
        if (!o->destroyed_ && o->transform_.parent_ && o->transform_.parent_->owner_->destroyed_)
            o->transform().setParent(nullptr, true);
    // Frees at once instead of waiting for processDestroys. It must follow the unparenting above,
    // or a kept child would point to a freed parent.
    freeDestroyed();
}

void World::clear() {
    // With no object flagged as kept, unloadScene drops everything.
    for (auto& o : objects_) o->keptAcrossLoads_ = false;
    unloadScene();
}

}  // namespace engine
