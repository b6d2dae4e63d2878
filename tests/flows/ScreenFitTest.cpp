// Everything a player can press on the screens laid out from the formation table lies inside
// the screen, at a phone's shape and a laptop's: a formation more or less moves no card off
// it.
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

struct Shape {
    const char* name;
    int width, height;
};

struct Screen {
    const char* name;
    std::function<void(testing_support::DriverSession&)> open;
    const char* mustShow;  // one element that proves the screen is the one meant
};

struct FitCase {
    Shape shape;
    Screen screen;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.screen.name << " at " << c.shape.name;
}

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, EveryButtonLiesInsideTheScreen) {
    testing_support::DriverSession game(2);
    game.engine.setScreenSize(GetParam().shape.width, GetParam().shape.height);
    GetParam().screen.open(game);
    ASSERT_TRUE(game.visible(GetParam().screen.mustShow));
    int pressable = 0;
    Json elements = game.send({{"cmd", "ui"}})["elements"];
    for (const Json& e : elements) {
        if (!e["active"] || !e.contains("interactable")) continue;
        ++pressable;
        float x = e["rect"][0], y = e["rect"][1], w = e["rect"][2], h = e["rect"][3];
        EXPECT_GE(x, -0.5f) << e["name"];
        EXPECT_GE(y, -0.5f) << e["name"];
        EXPECT_LE(x + w, GetParam().shape.width + 0.5f) << e["name"];
        EXPECT_LE(y + h, GetParam().shape.height + 0.5f) << e["name"];
    }
    EXPECT_GT(pressable, 3);
}

const Screen kScreens[] = {
    {"FormationShop",
     [](testing_support::DriverSession& g) {
         g.send({{"cmd", "load"}, {"scene", "ShopFormation-c#"}});
         g.frames(40);
     },
     "FormationCard-0"},
    {"TwoPlayerSetup",
     [](testing_support::DriverSession& g) {
         g.set("GameMode", 1);
         g.send({{"cmd", "load"}, {"scene", "Config-c#"}});
         g.frames(40);
     },
     "ButtonP2FormationNext"},
    {"MatchFormationPanel",
     [](testing_support::DriverSession& g) {
         g.send({{"cmd", "load"}, {"scene", "Game-c#"}});
         g.frames(70);
         g.press("P1-newFormationButton");
         g.frames(2);
     },
     "FormationButton-0"},
};

std::vector<FitCase> cases() {
    std::vector<FitCase> out;
    for (Shape shape :
         {Shape{"Phone", 2400, 1080}, Shape{"Laptop", 1366, 768}, Shape{"Tablet", 2048, 1536}})
        for (const Screen& s : kScreens) out.push_back({shape, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.screen.name) + "At" + info.param.shape.name;
});

}  // namespace
