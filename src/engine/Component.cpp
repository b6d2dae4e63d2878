/*
 * Moves a component through its life: waking once, then going live or not as its own switch, its
 * object and its destruction decide. Each change of those conditions ends in refreshLiveState,
 * which runs hooks only when the outcome differs from live_. Sequences are handed to the world's
 * scheduler.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SequenceScheduler.h"
#include "engine/Services.h"
#include "engine/Tracked.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    LayoutEdits::note();
    refreshLiveState();
}

bool Component::isActiveAndEnabled() const {
    return live_;
}

void Component::awakeOnce() {
    if (awoken_ || destroyed_) return;
    // Set before the hook, so that a call from inside awake does not run it twice.
    awoken_ = true;
    awake();
}

void Component::refreshLiveState() {
    bool want = !destroyed_ && awoken_ && enabled_ && gameObject_->activeInHierarchy() &&
                !gameObject_->isDestroyed();
    if (want == live_) return;
    // Set before the hooks, so that one which switches the component again sees the new state.
    live_ = want;
    gameObject_->world_->noteLive(*this);
    if (want) {
        // Attached before onEnable and detached after onDisable, so both hooks run while the
        // component is attached.
        attachToEngine();
        onEnable();
    } else {
        onDisable();
        detachFromEngine();
    }
}

SequenceHandle Component::startSequence(Sequence sequence) {
    // Only the object must be active; a disabled component can still start a sequence.
    if (!gameObject_ || gameObject_->isDestroyed() || !gameObject_->activeInHierarchy()) {
        Debug::logError("A timed sequence cannot start on the inactive object \"" +
                        (gameObject_ ? gameObject_->name : std::string("?")) + "\"");
        return {};
    }
    return gameObject_->world_->sequences().start(*gameObject_, *this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle) {
    if (gameObject_) gameObject_->world_->sequences().stop(handle);
}

void Component::stopAllSequences() {
    if (gameObject_) gameObject_->world_->sequences().stopStartedBy(*this);
}

}  // namespace engine
