// Every press is answered on screen at once: the same journey played twice, once with the
// press and once without, gives different pictures within six frames of the release (the
// button's afterglow, the way out's veil, a panel fading in), whatever else moves.
#include "flows/DriverFixture.h"
#include "support/Offscreen.h"

using testing_support::DriverSession;
using testing_support::Offscreen;

namespace {

struct PressCase {
    const char* name;
    std::function<void(DriverSession&)> open;
    const char* button;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class PressFeedback : public ::testing::TestWithParam<PressCase> {
  protected:
    static constexpr int kWidth = 960, kHeight = 540;
    // The picture six frames after the moment a press would be released.
    std::vector<uint32_t> frameAfter(bool pressed) {
        DriverSession game(8);
        Offscreen screen(game.engine, kWidth, kHeight);
        GetParam().open(game);
        if (pressed)
            EXPECT_TRUE(game.press(GetParam().button)) << GetParam().button;
        else
            game.frames(2);  // as long as a press takes
        game.frames(6);
        screen.render();
        return screen.pixels();
    }
};

TEST_P(PressFeedback, ChangesThePictureWithinSixFrames) {
    std::vector<uint32_t> still = frameAfter(false), pressed = frameAfter(true);
    ASSERT_EQ(still.size(), pressed.size());
    size_t differ = 0;
    for (size_t i = 0; i < still.size(); ++i) differ += still[i] != pressed[i];
    EXPECT_GT(differ, 40u) << "the press left the screen as it was";
}

void open(DriverSession& g, const char* scene, int frames = 40) {
    g.send({{"cmd", "load"}, {"scene", scene}});
    g.frames(frames);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PressFeedback,
    ::testing::Values(
        PressCase{"MenuMode", [](DriverSession& g) { open(g, "Menu-c#"); }, "LoadTwoPlayersMode"},
        PressCase{"MenuSetting", [](DriverSession& g) { open(g, "Menu-c#"); }, "SetVolume"},
        PressCase{"Profile", [](DriverSession& g) { open(g, "Menu-c#"); }, "OpenProfile"},
        PressCase{"SetupArrow", [](DriverSession& g) { open(g, "Config-c#"); }, "ButtonP1TeamNext"},
        PressCase{"SetupBack", [](DriverSession& g) { open(g, "Config-c#"); }, "ButtonBack"},
        PressCase{"League",
                  [](DriverSession& g) {
                      g.set("PlayerMoney", 100);
                      open(g, "Leagues");
                  },
                  "LeagueCard-2"},
        PressCase{"ShopHub", [](DriverSession& g) { open(g, "Shop-c#"); }, "BuyTeams"},
        PressCase{"TeamShopPage", [](DriverSession& g) { open(g, "ShopTeam-c#"); }, "NextPage"},
        PressCase{"CoinShopVideo", [](DriverSession& g) { open(g, "BuyCoinPack-c#"); },
                  "FreecashVideoReward"},
        PressCase{"Tournament", [](DriverSession& g) { open(g, "Tournament-c#"); }, "ClickStart"},
        PressCase{"MatchPause", [](DriverSession& g) { open(g, "Game-c#", 70); }, "PauseButton"},
        PressCase{"MatchFormation", [](DriverSession& g) { open(g, "Game-c#", 70); },
                  "P1-newFormationButton"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
