/*
 * Makes numbered items on one worker thread, those asked for ahead of those planned. Both queues
 * and the flag that the worker is alive change under one mutex, so an asker's answer cannot fall
 * between the worker's last look at the queues and its end.
 */
#include "engine/BackgroundMaker.h"

#include <algorithm>

namespace engine {

namespace {
thread_local bool onAWorker = false;
}

BackgroundMaker::~BackgroundMaker() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

void BackgroundMaker::start(std::vector<size_t> plan, Make make) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads: each item is made when it is first asked for.
    (void)plan;
    (void)make;
    return;
#endif
    std::lock_guard lock(mutex_);
    // A thread that has run to its end stays joinable until the destructor joins it, so a later
    // start does nothing either.
    if (thread_.joinable() || working_) return;
    plan_.assign(plan.begin(), plan.end());
    make_ = std::move(make);
    working_ = true;
    thread_ = std::thread([this] { run(); });
}

void BackgroundMaker::run() {
    onAWorker = true;
    for (;;) {
        size_t item;
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || (wanted_.empty() && plan_.empty())) {
                working_ = false;  // from now on askers make what they ask for
                return;
            }
            std::deque<size_t>& from = wanted_.empty() ? plan_ : wanted_;
            item = from.front();
            from.pop_front();
        }
        // Made with the lock released, so that want and hurry need not wait for the item in
        // progress.
        make_(item);
    }
}

bool BackgroundMaker::want(size_t item) {
    std::lock_guard lock(mutex_);
    if (!working_) return false;
    if (std::find(wanted_.begin(), wanted_.end(), item) == wanted_.end()) wanted_.push_back(item);
    return true;
}

void BackgroundMaker::hurry(size_t item) {
    std::lock_guard lock(mutex_);
    if (!working_) return;
    // Only wanted_ is cleared of it: an item still in plan_ reaches make_ again later.
    std::erase(wanted_, item);
    wanted_.push_front(item);
}

bool BackgroundMaker::working() const {
    std::lock_guard lock(mutex_);
    return working_;
}

bool BackgroundMaker::onWorker() {
    return onAWorker;
}

}  // namespace engine
