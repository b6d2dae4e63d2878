#pragma once

#include <memory>
#include <vector>

#include "engine/Sequence.h"

namespace engine {

class GameObject;
class Component;
struct Clock;

// Owns every running sequence in start order and resumes those whose wait is over. A stopped
// sequence is never resumed; its frame is freed at the next safe point, because it may be the
// very sequence that is running when it is stopped.
class SequenceScheduler {
  public:
    explicit SequenceScheduler(const Clock& clock) : clock_(clock) {}
    ~SequenceScheduler() { clear(); }
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle start(GameObject& owner, Component& starter, Sequence sequence);
    void stop(SequenceHandle handle);
    void stopOwnedBy(const GameObject& owner);
    void stopStartedBy(const Component& starter);
    void resumeDue();
    void clear();

    size_t running() const;
    bool isRunning(SequenceHandle handle) const;
    const Clock& clock() const { return clock_; }

  private:
    struct Entry {
        uint64_t id;
        GameObject* owner;
        Component* starter;
        Sequence::Handle root;
        WaitState wait;
        bool stopped = false;
    };

    bool isDue(const Entry& e) const;
    void resume(Entry& e);
    void sweep();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
