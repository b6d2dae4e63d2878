// Everything a player can press lies inside the screen's safe area, 48 reference pixels from
// its edges, and is a touch target of at least 110 reference pixels each way: on every scene
// and panel, at a phone's shape (with and without a notch), a tablet's and a laptop's.
#include <algorithm>

#include "flows/DriverFixture.h"

using Json = nlohmann::json;
using testing_support::DriverSession;

namespace {

struct Shape {
    const char* name;
    int width, height;
    engine::Edges insets{};  // screen pixels
};

struct Screen {
    const char* name;
    std::function<void(DriverSession&)> open;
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

TEST_P(ScreenFit, EveryButtonIsLargeEnoughAndInsideTheScreensEdges) {
    DriverSession game(2);
    const Shape& shape = GetParam().shape;
    game.engine.setScreenSize(shape.width, shape.height);
    game.engine.setSafeInsets(shape.insets);
    GetParam().screen.open(game);
    ASSERT_TRUE(game.visible(GetParam().screen.mustShow));
    // Reference pixels to screen pixels, as the interface scales them (no banner here).
    const engine::Edges& in = shape.insets;
    float scale = std::min((shape.width - in.left - in.right) / 1920.0f,
                           (shape.height - in.top - in.bottom) / 1080.0f);
    float edge = 48 * scale, least = 110 * scale;
    int pressable = 0;
    Json elements = game.send({{"cmd", "ui"}})["elements"];
    for (const Json& e : elements) {
        if (!e["active"] || !e.contains("interactable")) continue;
        ++pressable;
        float x = e["rect"][0], y = e["rect"][1], w = e["rect"][2], h = e["rect"][3];
        std::string name = e["name"];
        EXPECT_GE(w, least - 0.5f) << name << " is " << w / scale << " wide";
        EXPECT_GE(h, least - 0.5f) << name << " is " << h / scale << " high";
        EXPECT_GE(x, in.left + edge - 0.5f) << name;
        EXPECT_GE(y, in.top + edge - 0.5f) << name;
        EXPECT_LE(x + w, shape.width - in.right - edge + 0.5f) << name;
        EXPECT_LE(y + h, shape.height - in.bottom - edge + 0.5f) << name;
    }
    EXPECT_GT(pressable, 0);
}

void open(DriverSession& g, const char* scene, int frames = 40) {
    g.send({{"cmd", "load"}, {"scene", scene}});
    g.frames(frames);
}

const Screen kScreens[] = {
    {"Menu", [](DriverSession& g) { open(g, "Menu-c#"); }, "LoadSinglePlayerMode"},
    {"ProfilePanel",
     [](DriverSession& g) {
         open(g, "Menu-c#");
         g.press("OpenProfile");
         g.frames(5);
     },
     "PriceDonePress"},
    {"SettingsPanel",
     [](DriverSession& g) {
         g.send({{"cmd", "ads"}, {"privacyOptions", true}});
         open(g, "Menu-c#");
         g.press("OpenSettings");
         g.frames(5);
     },
     "OpenPrivacyOptions"},
    {"SinglePlayerSetup",
     [](DriverSession& g) {
         g.set("IsLeague", 1);
         open(g, "Config-c#");
     },
     "ButtonStartGame"},
    {"TwoPlayerSetup",
     [](DriverSession& g) {
         g.set("GameMode", 1);
         open(g, "Config-c#");
     },
     "ButtonP2FormationNext"},
    {"Leagues",
     [](DriverSession& g) {
         g.set("PlayerMoney", 5000);
         open(g, "Leagues");
     },
     "LeagueCard-8"},
    {"Tournament", [](DriverSession& g) { open(g, "Tournament-c#"); }, "ClickStart"},
    {"Records", [](DriverSession& g) { open(g, "Records"); }, "Record-total-played"},
    {"ShopHub", [](DriverSession& g) { open(g, "Shop-c#"); }, "BuyTeams"},
    {"TeamShop", [](DriverSession& g) { open(g, "ShopTeam-c#"); }, "TeamCard-0"},
    {"FormationShop", [](DriverSession& g) { open(g, "ShopFormation-c#"); }, "FormationCard-0"},
    {"CoinShop", [](DriverSession& g) { open(g, "BuyCoinPack-c#"); }, "FreecashVideoReward"},
    {"Match", [](DriverSession& g) { open(g, "Game-c#", 70); }, "PauseButton"},
    {"TwoPlayerMatch",
     [](DriverSession& g) {
         g.set("GameMode", 1);
         open(g, "Game-c#", 70);
     },
     "P2-newFormationButton"},
    {"FormationPanel",
     [](DriverSession& g) {
         open(g, "Game-c#", 70);
         g.press("P1-newFormationButton");
         g.frames(5);
     },
     "FormationButton-0"},
    {"PausePanel",
     [](DriverSession& g) {
         open(g, "Game-c#", 70);
         g.press("PauseButton");
         g.frames(5);
     },
     "PauseMenuButton"},
    {"ResultPanel",
     [](DriverSession& g) {
         g.set("IsTournament", 1);
         open(g, "Game-c#", 70);
         g.score(11);
     },
     "ContinueTournamentButton"},
    {"ShootOut", [](DriverSession& g) { open(g, "Penalty-c#", 70); }, "PauseButton"},
    {"Lesson", [](DriverSession& g) { open(g, "Lesson", 70); }, "SkipLesson"},
    {"LessonDone",
     [](DriverSession& g) {
         open(g, "Lesson", 70);
         for (int step = 0; step < 2; ++step) {  // a flick, a hit
             g.send(g.flickAtBallCommand("Player"));
             g.seconds(4);
         }
         g.score(1, 8);
     },
     "RestartLesson"},
    {"Advert",
     [](DriverSession& g) {
         g.send({{"cmd", "ads"}, {"fill", {{"interstitial", true}}}});
         open(g, "Game-c#", 110);  // the consent answer, then the advert's load
         g.press("PauseButton");
         g.seconds(5.5);  // the overlay, then the advert's count-down
     },
     "closeAdvert"},
    {"ConsentForm",
     [](DriverSession& g) {
         g.send({{"cmd", "ads"}, {"testDevice", true}});
         open(g, "Menu-c#", 90);
     },
     "giveConsent"},
};

std::vector<FitCase> cases() {
    std::vector<FitCase> out;
    // The notched phone held with its camera cut-out on the left, rounded corners on the
    // right and the gesture bar along the bottom.
    for (Shape shape :
         {Shape{"Phone", 2400, 1080}, Shape{"NotchedPhone", 2400, 1080, {130, 0, 70, 60}},
          Shape{"Laptop", 1366, 768}, Shape{"Tablet", 2048, 1536}})
        for (const Screen& s : kScreens) out.push_back({shape, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.screen.name) + "At" + info.param.shape.name;
});

}  // namespace
