/*
 * Implements the life of a scene object: joining components to it, switching it on and off, and
 * taking it out of the tree. Changes of activity run down the transform hierarchy, waking
 * components and stopping sequences on the way. While the world is building, that waking is held
 * back. The static functions forward to the current world, or to the object's own.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/SequenceScheduler.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Tracked.h"

namespace engine {

World& currentWorld() {
    return services().world;
}

GameObject::GameObject(World& world, uint64_t id, std::string name_, std::string tag_)
    : name(std::move(name_)), tag(std::move(tag_)), world_(&world), id_(id), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first: they may still look at the transform while they detach.
    components_.clear();
    // Both directions of the link are cut, so neither side keeps a pointer to this transform. The
    // children are not destroyed here; they become roots.
    if (transform_.parent_) std::erase(transform_.parent_->children_, &transform_);
    for (Transform* c : transform_.children_) c->parent_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent_)
        if (!t->owner_->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    // An object marked as destroyed can no longer be switched on or off.
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    LayoutEdits::note();
    propagateActiveChange();
}

void GameObject::propagateActiveChange() {
    // Asks about the whole chain of parents: an object with its own switch on is still inactive
    // under an inactive parent, and its sequences stop.
    if (!activeInHierarchy()) world_->sequences().stopOwnedBy(*this);
    if (!world_->building()) {
        bool active = activeInHierarchy();
        // Indexed, not iterated, because a hook may add a component, and the growing vector would
        // invalidate an iterator.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (active) components_[i]->awakeOnce();
            components_[i]->refreshLiveState();
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->owner_->propagateActiveChange();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // Read before the push, so the first component gets 0 and the second 1.
    c.addedOrder_ = static_cast<uint32_t>(components_.size());
    components_.push_back(std::move(component));
    LayoutEdits::note();
    // A component added to an inactive object stays asleep until propagateActiveChange finds the
    // object active.
    if (!world_->building() && activeInHierarchy()) {
        c.awakeOnce();
        c.refreshLiveState();
    }
}

GameObject& GameObject::create(std::string name, std::string tag, GameObject* parent) {
    return currentWorld().create(std::move(name), std::move(tag), parent);
}
GameObject* GameObject::find(const std::string& name) {
    return currentWorld().find(name);
}
GameObject* GameObject::findWithTag(const std::string& tag) {
    return currentWorld().findWithTag(tag);
}
std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
    return currentWorld().findAllWithTag(tag);
}
GameObject& GameObject::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    return currentWorld().instantiate(original, &position, &rotation);
}
GameObject& GameObject::instantiate(const GameObject& original) {
    return currentWorld().instantiate(original, nullptr, nullptr);
}
void GameObject::destroy(GameObject& object, float delaySeconds) {
    object.world_->destroy(object, delaySeconds, services().clock.time);
}
void GameObject::keepAcrossLoads(GameObject& object) {
    object.world_->keepAcrossLoads(object);
}

}  // namespace engine
