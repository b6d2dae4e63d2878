// The painting and sound workers beside the main thread, as start-up and low memory meet
// them. scripts/test also runs this suite built with ThreadSanitizer, which reports any
// access to a picture's slot that the two threads do not order.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "content/art/Art.h"
#include "content/art/Flags.h"
#include "content/sound/Sounds.h"
#include "engine/DiskCache.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "flows/DriverFixture.h"
#include "support/TempDir.h"

namespace {

void untilPainted() {
    for (int i = 0; i < 3000 && !content::Art::get().allPainted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(Workers, LowMemoryWhileStartUpPaintsLetsGoOnlyOfWhatNobodyHolds) {
    testing_support::DriverSession game(3);  // the workers start with the game
    game.engine.scenes().load(0);            // the loading screen, while they paint
    content::Art& art = content::Art::get();
    std::vector<engine::TextureRef> held;
    for (int i = 0; i < 400 && !art.allPainted(); ++i) {
        game.send({{"cmd", "app"}, {"event", "lowmemory"}});
        held.push_back(art.flag(i % art.flagCount()));
        held.push_back(art.avatar(i % art.avatarCount()));
        game.frames(1);
    }
    untilPainted();
    ASSERT_TRUE(art.allPainted());
    for (const engine::TextureRef& picture : held) {
        ASSERT_TRUE(picture);
        picture->waitUntilPainted();
        EXPECT_GT(picture->width(), 0) << picture->name();
    }
    // Let go and asked for again: painted anew by the asker, the worker being done.
    held.clear();
    EXPECT_GT(art.dropUnused(), 0);
    EXPECT_GT(art.flag(5)->width(), 0);
    EXPECT_TRUE(game.reach("Menu-c#", 10));
}

TEST(Workers, LowMemoryTheMomentAPictureIsStoredLeavesTheAskerItsPicture) {
    testing_support::DriverSession game(5);
    content::Art& art = content::Art::get();
    untilPainted();
    ASSERT_TRUE(art.allPainted());
    art.dropUnused();  // from now on the asker paints, and stores what it painted
    art.whenStored = [&art] { art.dropUnused(); };
    engine::TextureRef flag = art.flag(7);
    art.whenStored = nullptr;
    ASSERT_TRUE(flag);
    EXPECT_GT(flag->width(), 0);
    EXPECT_EQ(art.flag(7), flag);  // held by the asker, so kept
}

TEST(Workers, SoundsMadeOnTheWorkerPlayAsTheyAreAskedFor) {
    testing_support::DriverSession game(4);
    game.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    for (int i = 0; i < 3000 && !content::Sounds::get().allPrepared(); ++i) {
        game.frames(1);
        content::Sounds::get().clip(static_cast<content::Sound>(i % 8));  // asked for meanwhile
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(content::Sounds::get().allPrepared());
}

// Painters on several threads at once, reading and writing the same kept pictures: each gets
// a whole picture, and no reader meets a file half written.
TEST(Workers, PicturesKeptOnDiskAreSharedByPaintersOnEveryThread) {
    testing_support::DriverSession game(6);
    testing_support::TempDir folder("kept-pictures");
    engine::DiskCache::open(folder.path().string(), "threads");
    std::vector<std::thread> painters;
    std::atomic<int> whole{0};
    for (int t = 0; t < 4; ++t)
        painters.emplace_back([&whole] {
            for (int round = 0; round < 3; ++round)
                for (int team = 0; team < 6; ++team) {
                    engine::TextureRef flag = engine::DiskCache::picture(
                        "flag-" + std::to_string(team), [team] { return content::makeFlag(team); });
                    whole += flag && flag->width() > 0 ? 1 : 0;
                }
        });
    for (std::thread& p : painters) p.join();
    engine::DiskCache::reportProblems();
    engine::DiskCache::close();
    EXPECT_EQ(whole.load(), 4 * 3 * 6);
    EXPECT_FALSE(game.engine.log().contains("damaged"));
}

}  // namespace
