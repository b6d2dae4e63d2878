// The one worker that makes pictures and sounds ahead of need.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/BackgroundMaker.h"

using engine::BackgroundMaker;

namespace {

// A worker held at its first item until the test lets it go, recording what it makes.
struct Recorder {
    std::mutex m;
    std::condition_variable cv;
    bool go = false, holding = false;
    std::vector<size_t> made;
    bool sawWorker = true;

    void make(size_t item) {
        std::unique_lock lock(m);
        holding = true;
        cv.notify_all();
        cv.wait(lock, [this] { return go; });
        made.push_back(item);
        sawWorker = sawWorker && BackgroundMaker::onWorker();
    }
    void untilHolding() {
        std::unique_lock lock(m);
        cv.wait(lock, [this] { return holding; });
    }
    void release() {
        std::lock_guard lock(m);
        go = true;
        cv.notify_all();
    }
};

void untilDone(const BackgroundMaker& maker) {
    for (int i = 0; i < 2000 && maker.working(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(BackgroundMaker, MakesWhatIsWaitedForFirstThenWhatIsAskedThenThePlan) {
    Recorder r;
    BackgroundMaker maker;
    maker.start({10, 11, 12}, [&r](size_t item) { r.make(item); });
    r.untilHolding();  // the worker is on item 10
    EXPECT_TRUE(maker.want(20));
    EXPECT_TRUE(maker.want(21));
    EXPECT_TRUE(maker.want(20));  // asked twice, made once
    maker.hurry(22);              // somebody waits for this one
    r.release();
    untilDone(maker);
    EXPECT_FALSE(maker.working());
    EXPECT_EQ(r.made, (std::vector<size_t>{10, 22, 20, 21, 11, 12}));
    EXPECT_TRUE(r.sawWorker);
    EXPECT_FALSE(BackgroundMaker::onWorker());
    EXPECT_FALSE(maker.want(30));  // ended: the asker makes it
}

TEST(BackgroundMaker, OneNeverStartedLeavesEveryItemToItsAsker) {
    BackgroundMaker maker;
    EXPECT_FALSE(maker.working());
    EXPECT_FALSE(maker.want(1));
}

}  // namespace
