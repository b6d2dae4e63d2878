// A phone's life cycle through the driver: leaving the app pauses a match and silences the
// game, coming back leaves the match paused, low memory lets pictures go.
#include <chrono>
#include <thread>
#include "engine/Audio.h"

#include "content/art/Art.h"
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

class Lifecycle : public testing_support::DriverFixture {
  protected:
    Lifecycle() : DriverFixture(23) {}
    Json app(const char* event) { return send({{"cmd", "app"}, {"event", event}}); }
    float speakers() { return dynamic_cast<engine::SilentAudio&>(engine.audio()).masterVolume(); }
};

TEST_F(Lifecycle, LeavingDuringAMatchPausesItWithoutAnAdvertAndComingBackKeepsItPaused) {
    send({{"cmd", "ads"}, {"fill", {{"interstitial", true}}}});
    send({{"cmd", "load"}, {"scene", "Game-c#"}});
    seconds(2);
    Json before = state();
    ASSERT_FALSE(before["isPaused"]);
    EXPECT_TRUE(app("background")["background"]);
    EXPECT_TRUE(state()["isPaused"]);
    EXPECT_EQ(state()["currentPage"], "PAUSE");
    EXPECT_EQ(speakers(), 0);
    seconds(10);
    EXPECT_FALSE(app("foreground")["background"]);
    seconds(3);
    Json after = state();
    EXPECT_TRUE(after["isPaused"]);
    EXPECT_EQ(after["remainingTime"], before["remainingTime"]);
    EXPECT_EQ(send({{"cmd", "ads"}})["formats"]["interstitial"], "ready");  // none was shown
    ASSERT_TRUE(press("ResumeButton"));
    EXPECT_FALSE(state()["isPaused"]);
}

TEST_F(Lifecycle, OutsideAMatchTheSoundGoesAndComesBackAtTheGamesVolume) {
    send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    frames(5);
    app("background");
    EXPECT_EQ(speakers(), 0);
    EXPECT_EQ(send({{"cmd", "timescale"}})["volume"], 1);  // the game's own setting is kept
    app("background");                                     // told twice
    app("foreground");
    EXPECT_EQ(speakers(), 1);
}

TEST_F(Lifecycle, LowMemoryLetsGoOfPicturesNoSceneHolds) {
    send({{"cmd", "load"}, {"scene", "ShopTeam-c#"}});
    frames(5);
    send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    frames(5);
    // Pictures still being painted are held by the painter: let it finish (a loaded machine
    // paints the whole set slowly).
    for (int i = 0; i < 6000 && !content::Art::get().allPainted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(content::Art::get().allPainted());
    EXPECT_TRUE(app("lowmemory")["ok"]);
    EXPECT_TRUE(logged("Low memory: "));
    EXPECT_FALSE(logged("Low memory: 0 pictures"));  // the shop's flags went
    send({{"cmd", "load"}, {"scene", "ShopTeam-c#"}});
    frames(5);
    EXPECT_EQ(scene(), "ShopTeam-c#");  // painted again
    EXPECT_FALSE(send({{"cmd", "app"}, {"event", "sleep"}})["ok"]);
}

}  // namespace
