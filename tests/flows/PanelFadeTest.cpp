// Panels fade in as they open and out as they close: their first frame is not the settled
// panel, and a closed one is still seen going on the next frame, gone a moment later.
#include "engine/GameObject.h"
#include "engine/UiElements.h"
#include "flows/DriverFixture.h"
#include "support/Offscreen.h"

using testing_support::DriverSession;
using testing_support::Offscreen;

namespace {

// One way of bringing a panel up, with what to measure once it shows. The test reads the first
// alpha straight after open returns, so an opener that ran extra frames would hand over a panel
// already partly faded in.
struct PanelCase {
    const char* name;
    std::function<void(DriverSession&)> open;  // leaves the panel on its first frame
    const char* image;                         // a picture of the panel, by its object's name
};

// GoogleTest finds this by argument type and prints the case's name when a test fails. Without it
// the parameter would be printed as raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelFade : public ::testing::TestWithParam<PanelCase> {};

// The alpha the named object's Image has right now. A missing object, an inactive one and one
// without an Image all give -1, which no real alpha takes, so the caller can tell "not showing"
// from "fully transparent", which is 0.
float alphaOf(const char* name) {
    engine::GameObject* o = engine::GameObject::find(name);
    if (!o || !o->activeInHierarchy()) return -1;
    auto* image = o->getComponent<engine::Image>();
    return image ? image->color.a : -1;
}

// Reads the same Image twice, on the first frame and 30 frames later, and compares the two
// readings. Both must come from one session, since the second is the end of the fade the first
// began.
TEST_P(PanelFade, OpensFadingInAndSettlesWithinAFewFrames) {
    DriverSession game(3);
    GetParam().open(game);
    float first = alphaOf(GetParam().image);
    ASSERT_GE(first, 0) << GetParam().image << " is not showing";
    game.frames(30);
    float settled = alphaOf(GetParam().image);
    EXPECT_GT(settled, 0.5f);
    // The limit is relative, so a panel that settles slightly see-through is held to the same
    // rule: settled at 1 the first frame must be below 0.8, settled at 0.9 below 0.72.
    EXPECT_LT(first, settled * 0.8f) << "it popped in";
}

struct CloseCase {
    const char* name;
    std::function<void(DriverSession&)> open;  // leaves the panel settled
    // It has a second use: the test takes this button being visible as the sign that the panel is
    // open.
    const char* close;                         // the button that closes it
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelFadeOut : public ::testing::TestWithParam<CloseCase> {};

// How far apart two pictures are in the middle of the screen, where every panel is: the sum of
// the colour steps between them.
long middleDistance(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w, int h) {
    long sum = 0;
    // The box is 240 by 120 pixels around the centre; at 960 by 540 that is x 360 to 599 and y 210
    // to 329. Nothing is clamped, so the picture must be at least that big and both vectors must
    // hold w * h pixels.
    for (int y = h / 2 - 60; y < h / 2 + 60; ++y)
        for (int x = w / 2 - 120; x < w / 2 + 120; ++x)
            for (int shift : {0, 8, 16}) {
                // The shift binds tighter than the mask, so this takes one byte of the pixel; the
                // top byte is never compared. The cast to int matters for the subtraction below:
                // 10 - 200 must give -190, where unsigned values would wrap round.
                int p = static_cast<int>(a[y * w + x] >> shift & 0xff);
                int q = static_cast<int>(b[y * w + x] >> shift & 0xff);
                sum += std::abs(p - q);
            }
    // The most it can reach is 240 * 120 * 3 * 255 = 22,032,000, which fits even a 32-bit long.
    return sum;
}

// Takes three pictures of one session, open, going and gone, and measures the last two against the
// first.
TEST_P(PanelFadeOut, IsStillSeenGoingOnTheFrameAfterItClosesAndThenGone) {
    constexpr int w = 960, h = 540;
    DriverSession game(3);
    Offscreen screen(game.engine, w, h);
    GetParam().open(game);
    ASSERT_TRUE(game.visible(GetParam().close));
    screen.render();
    auto open = screen.pixels();
    ASSERT_TRUE(game.press(GetParam().close));
    // The driver's answer and the picture part ways here: the button is no longer visible to the
    // driver, while the pictures below must still show the panel.
    EXPECT_FALSE(game.visible(GetParam().close)) << "the panel is closed for the game at once";
    game.frames(2);
    screen.render();
    auto going = screen.pixels();
    game.frames(20);
    screen.render();
    auto gone = screen.pixels();
    // Going, it is still much more like the open panel than what is left once it has gone.
    long fromGoing = middleDistance(open, going, w, h), fromGone = middleDistance(open, gone, w, h);
    // If leaving the open picture altogether costs 1,000,000, the going one may have cost less
    // than 500,000. A panel that vanished at once would give two nearly equal distances and fail.
    EXPECT_LT(fromGoing * 2, fromGone) << "it vanished at once";
    // The check above would also pass with a distance of 0, a panel still drawn exactly as before,
    // so some change is required too.
    EXPECT_GT(fromGoing, 0) << "it does not fade";
}

void open(DriverSession& g, const char* scene, int frames) {
    g.send({{"cmd", "load"}, {"scene", scene}});
    g.frames(frames);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelFade,
    ::testing::Values(PanelCase{"Profile",
                                [](DriverSession& g) {
                                    open(g, "Menu-c#", 40);
                                    // The result of the press is not looked at. If the panel does
                                    // not come up, alphaOf gives -1 and the test stops with the
                                    // image's name.
                                    g.press("OpenProfile");
                                },
                                "ProfilePanel"},
                      PanelCase{"Pause",
                                [](DriverSession& g) {
                                    open(g, "Game-c#", 70);
                                    g.press("PauseButton");
                                },
                                "PausePanel"},
                      PanelCase{"Formation",
                                [](DriverSession& g) {
                                    open(g, "Game-c#", 70);
                                    g.press("P1-newFormationButton");
                                },
                                "FormationDoneButton"},
                      PanelCase{"Result",
                                [](DriverSession& g) {
                                    open(g, "Game-c#", 70);
                                    g.score(10);
                                    g.score(1, 3.4);  // to the moment the result panel comes
                                    // Steps one frame at a time and stops on the first one that
                                    // shows the panel, because a longer step could run past the
                                    // start of the fade. After 120 frames it gives up and leaves
                                    // the failure to the test.
                                    for (int i = 0; i < 120 && !g.visible("ResultPanel"); ++i)
                                        g.frames(1);
                                },
                                "ResultPanel"},
                      PanelCase{"Consent",
                                [](DriverSession& g) {
                                    g.send({{"cmd", "ads"}, {"testDevice", true}});
                                    // The load is sent directly, not through open(), whose fixed
                                    // run of frames could carry on past the first frame of a panel
                                    // that comes up by itself.
                                    g.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
                                    for (int i = 0; i < 300 && !g.visible("ConsentPanel"); ++i)
                                        g.frames(1);
                                },
                                "ConsentPanel"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each opener runs 30 frames after its press. The first picture must be of the settled panel, or
// the rest of the fade in would count as part of the distance.
INSTANTIATE_TEST_SUITE_P(Panels, PanelFadeOut,
                         ::testing::Values(CloseCase{"Profile",
                                                     [](DriverSession& g) {
                                                         open(g, "Menu-c#", 40);
                                                         g.press("OpenProfile");
                                                         g.frames(30);
                                                     },
                                                     "CloseProfile"},
                                           CloseCase{"Pause",
                                                     [](DriverSession& g) {
                                                         open(g, "Game-c#", 70);
                                                         g.press("PauseButton");
                                                         g.frames(30);
                                                     },
                                                     "ResumeButton"},
                                           CloseCase{"Formation",
                                                     [](DriverSession& g) {
                                                         open(g, "Game-c#", 70);
                                                         g.press("P1-newFormationButton");
                                                         g.frames(30);
                                                     },
                                                     "FormationDoneButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
