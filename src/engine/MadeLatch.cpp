#include "engine/MadeLatch.h"

#include <condition_variable>
#include <mutex>

namespace engine {

namespace {
// One for all latches: a wait happens at most once per picture or sound and run. Never
// destroyed, since a worker may open a latch while the exit handlers run.
std::mutex& latchMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::condition_variable& latchOpened() {
    static auto* cv = new std::condition_variable;
    return *cv;
}
}  // namespace

void MadeLatch::open() {
    {
        std::lock_guard lock(latchMutex());
        made_.store(true, std::memory_order_release);
    }
    latchOpened().notify_all();
}

void MadeLatch::waitSlowly() const {
    std::unique_lock lock(latchMutex());
    latchOpened().wait(lock, [this] { return made(); });
}

}  // namespace engine
