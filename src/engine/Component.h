#pragma once

#include <cstdint>
#include <memory>

#include "engine/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class PublishedState;

// Base of every behaviour attached to a GameObject. The engine calls the hooks at fixed
// moments of the frame (see Engine::frame). Derived classes keep plain public fields for what
// a scene author sets, and must be copyable so that instantiate() can clone them.
class Component {
  public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the sequence up to its first wait at once; it then resumes between frames until it
    // ends, is stopped, or this object is destroyed, deactivated or its scene is left.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // Runs in frame step 5, before pointer events, for a component that must follow this frame's
    // input before the pressed object hears of it: a marker kept under the pointer. Only
    // components that override it are called.
    virtual void earlyUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(GameObject& /*other*/) {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    // The press on this object ended without a release (Engine::cancelPresses).
    virtual void onPointerCancel() {}
    // The app goes to the background (true) or comes back (false): a phone's life cycle.
    virtual void onApplicationPause(bool /*paused*/) {}
    // What the driver's `state` command shows of this component.
    virtual void publishState(PublishedState& /*state*/) const {}

  protected:
    Component() = default;
    // A copy takes the settings, never the identity: no object, no lifecycle, no sequences.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    // Engine components that own platform resources (bodies, textures) react here when the
    // component starts or stops taking part; game code uses onEnable/onDisable.
    virtual void attachToEngine() {}
    virtual void detachFromEngine() {}

  private:
    friend class GameObject;
    friend class World;
    friend class HookList;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    void awakeOnce();
    void refreshLiveState();

    GameObject* gameObject_ = nullptr;
    Cloner clone_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable has run and onDisable has not run since
    bool destroyed_ = false;
    // Which per-frame hooks the class overrides: only those are called.
    struct Hooks {
        bool earlyUpdate = false, update = false, lateUpdate = false;
    } hooks_;
    uint32_t addedOrder_ = 0;  // its place among its object's components
};

}  // namespace engine
