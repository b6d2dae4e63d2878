#include "engine/MadeLatch.h"

#include <condition_variable>
#include <mutex>

namespace engine {

namespace {
// One for all latches: a wait happens at most once per picture or sound and run.
std::mutex& latchMutex() {
    static std::mutex m;
    return m;
}
std::condition_variable& latchOpened() {
    static std::condition_variable cv;
    return cv;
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
