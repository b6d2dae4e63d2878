#pragma once

#include <atomic>

namespace engine {

// Whether something made on a worker thread (a picture, a sound) is there yet: readers wait
// for it, the maker opens the latch once. Open from the start for everything made at once,
// so a reader pays one check.
class MadeLatch {
  public:
    explicit MadeLatch(bool made = true) : made_(made) {}
    MadeLatch(const MadeLatch&) = delete;
    MadeLatch& operator=(const MadeLatch&) = delete;

    bool made() const { return made_.load(std::memory_order_acquire); }
    void wait() const {
        if (!made()) waitSlowly();
    }
    // Everything the maker wrote before this is seen by every reader after its wait.
    void open();

  private:
    void waitSlowly() const;
    std::atomic<bool> made_;
};

}  // namespace engine
