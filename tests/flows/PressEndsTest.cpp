// A press in progress ends when the app leaves, the window loses focus or the scene changes,
// and a release that never comes swallows no later tap; a second finger's tap works while the
// first rests on the screen.
#include <functional>

#include "flows/DriverFixture.h"

using Json = nlohmann::json;
using testing_support::DriverSession;

namespace {

// From x, y, width, height to the middle: 100, 200, 80, 40 gives 140, 220. The braces build a
// two-number JSON array, the form touch() takes.
Json centreOf(DriverSession& g, const std::string& name) {
    Json r = g.element(name)["rect"];
    return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
}

void openMenu(DriverSession& g) {
    g.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    g.frames(40);
}

struct Ending {
    const char* name;
    // What happens while the press is still held. It may do nothing at all, as LostRelease does.
    std::function<void(DriverSession&)> end;  // the press's release never comes
};

void PrintTo(const Ending& c, std::ostream* os) {
    *os << c.name;
}

class UnendedPress : public ::testing::TestWithParam<Ending> {};

// Sends a press down on one button and no matching up, runs the ending, then taps another button.
// Using two buttons shows which press took effect: a click from the first would open the profile
// panel, the second leads to the next scene.
TEST_P(UnendedPress, NeitherClicksNorSwallowsTheNextTap) {
    DriverSession g(8);
    openMenu(g);
    Json at = centreOf(g, "OpenProfile");
    g.send(
        {{"cmd", "pointer"}, {"action", "down"}, {"space", "screen"}, {"x", at[0]}, {"y", at[1]}});
    // Lets the game take in the press, so that the ending meets one really in progress.
    g.frames(2);
    GetParam().end(g);
    g.frames(5);
    EXPECT_FALSE(g.visible("ProfilePanel")) << "the press ended without a click";
    ASSERT_TRUE(g.press("LoadTwoPlayersMode"));
    EXPECT_TRUE(g.reach("Config-c#", 2)) << "the next tap is a tap";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, UnendedPress,
    ::testing::Values(Ending{"Background",
                             [](DriverSession& g) {
                                 g.send({{"cmd", "app"}, {"event", "background"}});
                                 // The app spends two frames in the background, so leaving and
                                 // returning are not merged into one frame.
                                 g.frames(2);
                                 g.send({{"cmd", "app"}, {"event", "foreground"}});
                             }},
                      Ending{"FocusLost",
                             [](DriverSession& g) {
                                 g.send({{"cmd", "app"}, {"event", "focuslost"}});
                             }},
                      Ending{"SceneChange", [](DriverSession& g) { openMenu(g); }},
                      Ending{"LostRelease", [](DriverSession&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ends of a tap go through here with the same finger number, which ties an up to its down.
// The flag says whether at is in screen or world coordinates.
void touch(DriverSession& g, int finger, const char* action, const Json& at, bool screen) {
    g.send({{"cmd", "touch"},
            {"finger", finger},
            {"action", action},
            {"space", screen ? "screen" : "world"},
            {"x", at[0]},
            {"y", at[1]}});
}

TEST(Fingers, ASecondFingersTapWorksWhileTheFirstRests) {
    DriverSession g(8);
    openMenu(g);
    Json rest = {20, 700};  // on the menu's background
    // Finger 0 is never lifted, so the whole tap of finger 1 happens while it rests.
    touch(g, 0, "down", rest, true);
    g.frames(3);
    Json at = centreOf(g, "LoadTwoPlayersMode");
    touch(g, 1, "down", at, true);
    // A frame between down and up lets the game see the press before its release.
    g.frames(1);
    touch(g, 1, "up", at, true);
    g.frames(1);
    EXPECT_TRUE(g.reach("Config-c#", 2));
}

}  // namespace
