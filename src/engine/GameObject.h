/*
 * Defines the scene object that owns its components and one transform, and the typed lookups over
 * them. addComponent records what can be known only while the concrete type is at hand, then
 * passes the component to attach, which deals with Component alone. Lookups go by dynamic type,
 * first within an object, then down its children or across the current world. The world-wide
 * templates are defined at the end, since they need the full World class.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

// Only declared here; the full header is included below, once GameObject is complete.
class World;
World& currentWorld();

// A named, tagged object of the scene with one Transform and the components it owns.
class GameObject {
  public:
    std::string name;
    std::string tag;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }
    // An exact, case-sensitive comparison.
    bool compareTag(const std::string& t) const { return tag == t; }

    // Builds the component from the arguments, notes its type's traits and gives it to this
    // object. The reference returned stays good for as long as the object keeps the component, as
    // only the owning pointer moves.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // Remembers the concrete type, so that a copy can be made later through a plain Component.
        // Every component type must therefore be copyable, or this does not compile.
        owned->clone_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
        // The member's type names the class that declares it: Component's own means no override.
        using Hook = void (Component::*)();
        // If T or a class between it and Component declares earlyUpdate, the pointer's type names
        // that class and the flag is true; if it is merely inherited from Component, the types
        // match and it is false. The flags must be set before attach, which may wake the component
        // at once.
        owned->hooks_.earlyUpdate = !std::is_same_v<decltype(&T::earlyUpdate), Hook>;
        owned->hooks_.update = !std::is_same_v<decltype(&T::update), Hook>;
        owned->hooks_.lateUpdate = !std::is_same_v<decltype(&T::lateUpdate), Hook>;
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        // Components are kept in the order they were added, so the earliest match wins. A
        // component of a class derived from T matches too.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // Searches this object, then its children depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level of the search, so an inactive child is skipped with
        // everything under it. Passing includeInactive searches those as well.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        // A match on the object itself wins over one in its children.
        if (auto* t = getComponent<T>()) return t;
        for (int i = 0; i < transform_.childCount(); ++i)
            if (auto* t =
                    transform_.child(i)->gameObject().getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    // Read access to the list; ownership stays with the object.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene-wide operations on the current world; finds see active objects only and answer
    // in creation order.
    static GameObject& create(std::string name, std::string tag = "", GameObject* parent = nullptr);
    static GameObject* find(const std::string& name);
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);
    static GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation);
    static GameObject& instantiate(const GameObject& original);
    static void destroy(GameObject& object, float delaySeconds = 0);
    static void keepAcrossLoads(GameObject& object);

    template <class T>
    static T* findObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false);

  private:
    // The constructor is private, so objects are made through World, which supplies the id.
    friend class World;
    friend class Component;
    friend class Transform;
    GameObject(World& world, uint64_t id, std::string name, std::string tag);

    void attach(std::unique_ptr<Component> component);
    void propagateActiveChange();

    // Not owned; the world must outlive the object, whose methods go through this pointer.
    World* world_;
    // Lets others remember an object without a pointer that could dangle, as the engine does for a
    // press.
    uint64_t id_;
    // Declared before the components, so it is built before them and destroyed after them.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // This object's own switch; whether it is really active depends on its parents too.
    bool activeSelf_ = true;
    // Once set, setActive does nothing.
    bool destroyed_ = false;
    bool keptAcrossLoads_ = false;
};

// The component of type T on an object that may be absent; null when either is missing.
template <class T>
T* componentOf(const GameObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace engine

#include "engine/World.h"

namespace engine {

template <class T>
T* GameObject::findObjectOfType(bool includeInactive) {
    // The first match in the world's object order is the answer, and null means there is none.
    for (GameObject* o : currentWorld().objects(includeInactive))
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    // An object with several matching components adds them all, side by side. The result is a
    // snapshot of unowned pointers, so it should not be kept past the destruction of those
    // objects.
    for (GameObject* o : currentWorld().objects(includeInactive))
        for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace engine
