#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// One worker thread that makes, ahead of need, what a cache of the game will be asked for
// (pictures, sounds): the items of a plan in order, and before them every item somebody asked
// for, first of all those somebody waits for. Items are numbered by their owner, which says
// how to make one and skips one it already holds; the worker ends when nothing is left.
//
// An owner hands out a placeholder only when `want` says the worker will make it: `want`
// and the worker's end are decided under one lock, so no placeholder is left unmade.
class BackgroundMaker {
  public:
    using Make = std::function<void(size_t item)>;

    BackgroundMaker() = default;
    ~BackgroundMaker();  // the item being made is finished, the rest is left
    BackgroundMaker(const BackgroundMaker&) = delete;
    BackgroundMaker& operator=(const BackgroundMaker&) = delete;

    // Starts the worker on `plan`; `make` runs on the worker's thread, one item at a time.
    // A second start does nothing.
    void start(std::vector<size_t> plan, Make make);
    // The worker will make `item` before the rest of its plan, after those asked for
    // earlier; false when it has ended (or never began): the asker makes the item itself.
    bool want(size_t item);
    // Somebody waits for `item` now: it comes next.
    void hurry(size_t item);
    // The worker is there and has not ended.
    bool working() const;
    // True on a maker's worker thread: what it asks for, it makes where it stands.
    static bool onWorker();

  private:
    void run();

    mutable std::mutex mutex_;
    std::deque<size_t> wanted_, plan_;  // guarded by mutex_
    bool working_ = false;              // guarded by mutex_
    std::atomic<bool> stopping_{false};
    Make make_;
    std::thread thread_;
};

}  // namespace engine
