#pragma once

// Every scene and panel of the game, each with the steps that open it, for the tests that
// look at all of them at several screen shapes.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "flows/DriverFixture.h"
#include "support/Offscreen.h"

namespace testing_support {

struct Screen {
    const char* name;
    std::function<void(DriverSession&)> open;
    const char* mustShow;   // one element that proves the screen is the one meant
    const char* scene;      // the scene it stands in
    bool pressable = true;  // it has buttons: the loading screen and the shuffle have none
};

inline void openScene(DriverSession& g, const char* scene, int frames = 40) {
    g.send({{"cmd", "load"}, {"scene", scene}});
    g.frames(frames);
}

// A panel of an open scene, opened by its button.
inline void openPanel(DriverSession& g, const char* button) {
    g.press(button);
    g.frames(5);
}

// A league match of 25 seconds with `goals` for side 1, played to its final whistle.
inline void playShortLeagueMatch(DriverSession& g, int goals) {
    g.set("IsLeague", 1);
    g.set("LeagueDuration", 25);
    openScene(g, "Game-c#", 70);
    g.score(goals, 8);
    for (int t = 0; t < 40 && !g.state()["gameIsFinished"].get<bool>(); ++t) g.seconds(1);
}

inline const std::vector<Screen>& everyScreen() {
    static const std::vector<Screen> screens = {
        {"Loading", [](DriverSession& g) { openScene(g, "Loading", 10); }, "percentageText",
         "Loading", false},
        {"Shuffle",
         [](DriverSession& g) {
             g.set("IsLeague", 1);
             openScene(g, "PLayerShuffle", 20);
         },
         "ShuffleWheel", "PLayerShuffle", false},
        {"Menu", [](DriverSession& g) { openScene(g, "Menu-c#"); }, "LoadSinglePlayerMode",
         "Menu-c#"},
        {"ProfilePanel",
         [](DriverSession& g) {
             openScene(g, "Menu-c#");
             openPanel(g, "OpenProfile");
         },
         "PriceDonePress", "Menu-c#"},
        {"ProfilePanelWithVideo",
         [](DriverSession& g) {
             g.send({{"cmd", "ads"}, {"fill", {{"rewarded", true}}}});
             openScene(g, "Menu-c#", 120);  // the consent answer, then the video's load
             openPanel(g, "OpenProfile");
         },
         "VideoDonePress", "Menu-c#"},
        {"SettingsPanel",
         [](DriverSession& g) {
             g.send({{"cmd", "ads"}, {"privacyOptions", true}});
             openScene(g, "Menu-c#");
             openPanel(g, "OpenSettings");
         },
         "OpenPrivacyOptions", "Menu-c#"},
        {"SinglePlayerSetup",
         [](DriverSession& g) {
             g.set("IsLeague", 1);
             openScene(g, "Config-c#");
         },
         "ButtonStartGame", "Config-c#"},
        {"TwoPlayerSetup",
         [](DriverSession& g) {
             g.set("GameMode", 1);
             openScene(g, "Config-c#");
         },
         "ButtonP2FormationNext", "Config-c#"},
        {"Leagues",
         [](DriverSession& g) {
             g.set("PlayerMoney", 5000);
             openScene(g, "Leagues");
         },
         "LeagueCard-8", "Leagues"},
        {"Tournament", [](DriverSession& g) { openScene(g, "Tournament-c#"); }, "ClickStart",
         "Tournament-c#"},
        {"Records", [](DriverSession& g) { openScene(g, "Records"); }, "Record-total-played",
         "Records"},
        {"AchievementsPanel",
         [](DriverSession& g) {
             openScene(g, "Records");
             openPanel(g, "OpenAchievements");
         },
         "NextAchievements", "Records"},
        {"ShopHub", [](DriverSession& g) { openScene(g, "Shop-c#"); }, "BuyTeams", "Shop-c#"},
        {"TeamShop", [](DriverSession& g) { openScene(g, "ShopTeam-c#"); }, "TeamCard-0",
         "ShopTeam-c#"},
        {"FormationShop", [](DriverSession& g) { openScene(g, "ShopFormation-c#"); },
         "FormationCard-0", "ShopFormation-c#"},
        {"CoinShop", [](DriverSession& g) { openScene(g, "BuyCoinPack-c#"); },
         "FreecashVideoReward", "BuyCoinPack-c#"},
        {"Match", [](DriverSession& g) { openScene(g, "Game-c#", 70); }, "PauseButton", "Game-c#"},
        {"TwoPlayerMatch",
         [](DriverSession& g) {
             g.set("GameMode", 1);
             openScene(g, "Game-c#", 70);
         },
         "P2-newFormationButton", "Game-c#"},
        {"FormationPanel",
         [](DriverSession& g) {
             openScene(g, "Game-c#", 70);
             openPanel(g, "P1-newFormationButton");
         },
         "FormationButton-0", "Game-c#"},
        {"PausePanel",
         [](DriverSession& g) {
             openScene(g, "Game-c#", 70);
             openPanel(g, "PauseButton");
         },
         "PauseMenuButton", "Game-c#"},
        {"ResultPanel",
         [](DriverSession& g) {
             g.set("IsTournament", 1);
             openScene(g, "Game-c#", 70);
             g.score(11);
         },
         "ContinueTournamentButton", "Game-c#"},
        {"LeagueResult",
         [](DriverSession& g) {
             playShortLeagueMatch(g, 2);
             g.seconds(1);
         },
         "ShowReplays", "Game-c#"},
        {"Replay",
         [](DriverSession& g) {
             playShortLeagueMatch(g, 1);
             g.seconds(1);
             g.press("ShowReplays");
             g.frames(30);
         },
         "SkipReplay", "Game-c#"},
        {"MenuWithToast",
         [](DriverSession& g) {
             playShortLeagueMatch(g, 1);
             openScene(g, "Menu-c#", 30);
         },
         "toastPanel", "Menu-c#"},
        {"ShootOut", [](DriverSession& g) { openScene(g, "Penalty-c#", 70); }, "PauseButton",
         "Penalty-c#"},
        {"Lesson", [](DriverSession& g) { openScene(g, "Lesson", 70); }, "SkipLesson", "Lesson"},
        {"LessonDone",
         [](DriverSession& g) {
             openScene(g, "Lesson", 70);
             for (int step = 0; step < 2; ++step) {  // a flick, a hit
                 g.send(g.flickAtBallCommand("Player"));
                 g.seconds(4);
             }
             g.score(1, 8);
         },
         "RestartLesson", "Lesson"},
        {"Advert",
         [](DriverSession& g) {
             g.send({{"cmd", "ads"}, {"fill", {{"interstitial", true}}}});
             openScene(g, "Game-c#", 110);  // the consent answer, then the advert's load
             g.press("PauseButton");
             g.seconds(5.5);  // the overlay, then the advert's count-down
         },
         "closeAdvert", "Game-c#"},
        {"MenuWithBanner",
         [](DriverSession& g) {
             g.send({{"cmd", "ads"}, {"fill", {{"banner", true}}}});
             openScene(g, "Menu-c#", 120);  // the consent answer, then the banner's load
             openScene(g, "Menu-c#");       // which the menu shows as it opens
         },
         "bannerView", "Menu-c#"},
        {"MatchWithBanner",
         [](DriverSession& g) {
             g.send({{"cmd", "ads"}, {"fill", {{"largeBanner", true}}}});
             openScene(g, "Menu-c#", 120);  // the consent answer, then the banner's load
             g.set("GameMode", 1);
             openScene(g, "Game-c#", 70);
         },
         "largeBannerView", "Game-c#"},
        {"ConsentForm",
         [](DriverSession& g) {
             g.send({{"cmd", "ads"}, {"testDevice", true}});
             openScene(g, "Menu-c#", 90);
         },
         "giveConsent", "Menu-c#"},
    };
    return screens;
}

// A screen's shape (and a phone's safe insets in screen pixels), and every screen at each of
// several shapes, as the sweeps' cases: named "<screen>At<shape>".
struct Shape {
    const char* name;
    int width, height;
    engine::Edges insets{};
};

struct ScreenAtShape {
    Shape shape;
    Screen screen;
};

inline void PrintTo(const ScreenAtShape& c, std::ostream* os) {
    *os << c.screen.name << " at " << c.shape.name;
}

// Every screen at every shape, or only those named.
inline std::vector<ScreenAtShape> everyScreenAt(std::initializer_list<Shape> shapes,
                                                std::initializer_list<std::string_view> only = {}) {
    std::vector<ScreenAtShape> out;
    for (const Shape& shape : shapes)
        for (const Screen& s : everyScreen())
            if (only.size() == 0 || std::find(only.begin(), only.end(), s.name) != only.end())
                out.push_back({shape, s});
    return out;
}

// Sets the case's shape and opens its screen. False if the screen did not show.
inline bool openAtShape(DriverSession& g, const ScreenAtShape& c) {
    g.engine.setScreenSize(c.shape.width, c.shape.height);
    g.engine.setSafeInsets(c.shape.insets);
    c.screen.open(g);
    return g.visible(c.screen.mustShow);
}

// Opens the case's screen on `screen`, an offscreen picture of the case's shape, and draws
// it, so that every text says where it was drawn. False if the screen did not show.
inline bool openAndDraw(DriverSession& g, Offscreen& screen, const ScreenAtShape& c) {
    c.screen.open(g);
    if (!g.visible(c.screen.mustShow)) return false;
    screen.redrawNext();
    screen.render();
    return true;
}

inline std::string caseName(const ::testing::TestParamInfo<ScreenAtShape>& info) {
    return std::string(info.param.screen.name) + "At" + info.param.shape.name;
}

}  // namespace testing_support
