// Panels fade in as they open: their first frame is not the settled panel, and a moment
// later it is.
#include "engine/GameObject.h"
#include "engine/UiElements.h"
#include "flows/DriverFixture.h"

using testing_support::DriverSession;

namespace {

struct PanelCase {
    const char* name;
    std::function<void(DriverSession&)> open;  // leaves the panel on its first frame
    const char* image;                         // a picture of the panel, by its object's name
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelFade : public ::testing::TestWithParam<PanelCase> {};

float alphaOf(const char* name) {
    engine::GameObject* o = engine::GameObject::find(name);
    if (!o || !o->activeInHierarchy()) return -1;
    auto* image = o->getComponent<engine::Image>();
    return image ? image->color.a : -1;
}

TEST_P(PanelFade, OpensFadingInAndSettlesWithinAFewFrames) {
    DriverSession game(3);
    GetParam().open(game);
    float first = alphaOf(GetParam().image);
    ASSERT_GE(first, 0) << GetParam().image << " is not showing";
    game.frames(30);
    float settled = alphaOf(GetParam().image);
    EXPECT_GT(settled, 0.5f);
    EXPECT_LT(first, settled * 0.8f) << "it popped in";
}

void open(DriverSession& g, const char* scene, int frames) {
    g.send({{"cmd", "load"}, {"scene", scene}});
    g.frames(frames);
}

void finishMatch(DriverSession& g) {
    for (int goal = 0; goal < 11; ++goal) {
        g.send({{"cmd", "teleport"},
                {"name", "Ball"},
                {"position", {17.4, -1, -0.5}},
                {"velocity", {3, 0}}});
        g.seconds(goal < 10 ? 5 : 3.4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelFade,
    ::testing::Values(PanelCase{"Profile",
                                [](DriverSession& g) {
                                    open(g, "Menu-c#", 40);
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
                                    finishMatch(g);
                                    for (int i = 0; i < 120 && !g.visible("ResultPanel"); ++i)
                                        g.frames(1);
                                },
                                "ResultPanel"},
                      PanelCase{"Consent",
                                [](DriverSession& g) {
                                    g.send({{"cmd", "ads"}, {"testDevice", true}});
                                    g.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
                                    for (int i = 0; i < 300 && !g.visible("ConsentPanel"); ++i)
                                        g.frames(1);
                                },
                                "ConsentPanel"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
