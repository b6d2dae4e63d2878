#include "engine/SequenceScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace engine {

// Float sums of frame times fall a hair short of round totals; a wait of one second must end
// on the frame that completes that second.
static constexpr double kTimeEpsilon = 1e-7;

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::logError(std::string("A timed sequence failed: ") + e.what());
    } catch (...) {
        Debug::logError("A timed sequence failed");
    }
}

void Wait::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    WaitState* state = h.promise().state;
    if (!state) return;
    const Clock& clock = services().clock;
    state->current = h;
    state->kind = kind_;
    switch (kind_) {
        case WaitState::Kind::GameSeconds:
            state->until = clock.time + seconds_;
            break;
        case WaitState::Kind::RealSeconds:
            state->until = clock.realtimeSinceStartup + seconds_;
            break;
        case WaitState::Kind::Frame:
        case WaitState::Kind::None:
            break;
    }
    state->afterFrame = clock.unheldFrames;
}

SequenceHandle SequenceScheduler::start(GameObject& owner, Component& starter, Sequence sequence) {
    if (!sequence.valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->starter = &starter;
    entry->root = sequence.release();
    entry->root.promise().state = &entry->wait;
    entry->wait.current = entry->root;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    SequenceHandle handle{e.id};
    resume(e);
    return handle;
}

void SequenceScheduler::resume(Entry& e) {
    ++resumeDepth_;
    e.wait.kind = WaitState::Kind::None;
    e.wait.current.resume();
    if (e.wait.done || (e.wait.kind == WaitState::Kind::None && !e.stopped)) {
        // Finished, or suspended on something that is not a wait of ours.
        if (!e.wait.done) Debug::logError("A timed sequence awaited something that is not a wait");
        e.stopped = true;
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) sweep();
}

bool SequenceScheduler::isDue(const Entry& e) const {
    switch (e.wait.kind) {
        case WaitState::Kind::GameSeconds:
            return clock_.time + kTimeEpsilon >= e.wait.until;
        case WaitState::Kind::RealSeconds:
            return clock_.realtimeSinceStartup + kTimeEpsilon >= e.wait.until;
        case WaitState::Kind::Frame:
            // A held frame is no frame of the game's: what waits a frame waits for one that
            // runs, so the frames a match is held change nothing it does.
            return clock_.unheldFrames > e.wait.afterFrame;
        case WaitState::Kind::None:
            return false;
    }
    return false;
}

void SequenceScheduler::resumeDue() {
    // Sequences started while this pass runs have already run to their first wait.
    ++resumeDepth_;
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && isDue(e)) resume(e);
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) sweep();
}

void SequenceScheduler::stop(SequenceHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
    if (resumeDepth_ == 0) sweep();
}

void SequenceScheduler::stopOwnedBy(const GameObject& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) e->stopped = true;
    if (resumeDepth_ == 0) sweep();
}

void SequenceScheduler::stopStartedBy(const Component& starter) {
    for (auto& e : entries_)
        if (e->starter == &starter) e->stopped = true;
    if (resumeDepth_ == 0) sweep();
}

void SequenceScheduler::sweep() {
    auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const auto& e) { return !e->stopped; });
    // Move the dead out first: destroying a frame runs destructors that may stop others.
    std::vector<std::unique_ptr<Entry>> doomed(std::make_move_iterator(dead),
                                               std::make_move_iterator(entries_.end()));
    entries_.erase(dead, entries_.end());
    for (auto& e : doomed) e->root.destroy();
}

void SequenceScheduler::clear() {
    for (auto& e : entries_) e->stopped = true;
    sweep();
}

size_t SequenceScheduler::running() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& e) { return !e->stopped; });
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

}  // namespace engine
