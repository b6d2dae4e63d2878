// Coins earned, spent and kept: journeys through the shops that a restart of the program
// must not undo.
#include <optional>

#include "engine/Scenes.h"
#include "flows/DriverFixture.h"
#include "support/TempDir.h"

using Json = nlohmann::json;
using testing_support::DriverSession;

namespace {

// Plays through the shops in a program that can be closed and started again on the same saved
// data. The store belongs to the test and the session does not, so a second launch() knows only
// what the first one saved. Every test calls launch() before anything else, as there is no session
// until then, and moves between scenes with go(), which presses a button and waits for the scene
// it should lead to.
class ShopJourney : public ::testing::Test {
  protected:
    // The order of these members matters: the path is built from the folder, and destruction runs
    // backwards, so the session ends before the folder object does.
    testing_support::TempDir temp{"tf-shop-flow"};
    std::string store = (temp / "prefs.sqlite").string();
    std::optional<DriverSession> game;

    // Starts the program on the store as a player does: loading screen, then the menu.
    void launch(int64_t clock = 0) {
        // The old session is gone before the new one opens the store, so two never hold it at
        // once.
        game.reset();
        game.emplace(9, store);
        // Set before the first scene loads, so the menu already sees this time; 0 leaves the clock
        // alone.
        if (clock) game->send({{"cmd", "clock"}, {"unix", clock}});
        game->engine.scenes().load(0);
        ASSERT_TRUE(game->reach("Menu-c#", 8));
        game->frames(30);
    }
    void go(const char* button, const char* scene, double timeout = 2) {
        ASSERT_TRUE(game->press(button)) << button;
        ASSERT_TRUE(game->reach(scene, timeout)) << button << " did not lead to " << scene;
        game->frames(30);
    }
};

TEST_F(ShopJourney, CoinsWonInALeagueBuyATeamAndAFormationThatStayBought) {
    launch();
    // The sums below follow from this: 800 + 25 for the win is 825, less 650 for the team is 175,
    // less 100 for the formation is 75.
    game->set("PlayerMoney", 800);
    go("LoadSinglePlayerMode", "Config-c#");
    go("ButtonStartGame", "PLayerShuffle");
    // No button is pressed here: the shuffle leads on to the leagues by itself.
    ASSERT_TRUE(game->reach("Leagues", 12));
    game->frames(2);
    go("LeagueCard-0", "Game-c#", 3);  // no fee, 25 coins for a win, 120 seconds
    for (int goal = 0; goal < 3; ++goal) {
        game->send({{"cmd", "teleport"},
                    {"name", "Ball"},
                    {"position", {17.4, -1, -0.5}},
                    {"velocity", {3, 0}}});
        game->seconds(5);
    }
    // With the three waits of 5 seconds this makes 125, enough to outlast a match of 120.
    game->seconds(110);
    ASSERT_GT(game->state()["playerGoals"], game->state()["opponentGoals"]);
    ASSERT_TRUE(game->state()["gameIsFinished"]);
    EXPECT_EQ(game->saved("PlayerMoney"), 825);
    go("MenuButton", "Menu-c#");

    go("OpenBuyItemsScene", "Shop-c#");
    go("BuyTeams", "ShopTeam-c#");
    ASSERT_TRUE(game->press("NextPage"));    // six cards a page
    ASSERT_TRUE(game->press("TeamCard-9"));  // Old Mill: 650
    EXPECT_EQ(game->saved("PlayerMoney"), 175);
    go("GoBack", "Menu-c#");
    go("OpenBuyItemsScene", "Shop-c#");
    go("BuyFormations", "ShopFormation-c#");
    ASSERT_TRUE(game->press("FormationCard-1"));  // 1-3-1: 100
    EXPECT_EQ(game->saved("PlayerMoney"), 75);
    go("GoBack", "Menu-c#");

    go("LoadTwoPlayersMode", "Config-c#");
    // Side 1 takes the team and side 2 the formation, so what was bought must be unlocked on
    // either side.
    for (int i = 0; i < 9; ++i) game->press("ButtonP1TeamNext");
    game->press("ButtonP2FormationNext");
    EXPECT_FALSE(game->visible("p1TeamLock"));
    EXPECT_FALSE(game->visible("p2FormationLock"));
    game->frames(1);
    EXPECT_TRUE(game->state()["startInteractable"]);

    launch();  // the program again, on the same store
    EXPECT_EQ(game->text("playerMoney"), "75");
    go("OpenBuyItemsScene", "Shop-c#");
    go("BuyTeams", "ShopTeam-c#");
    EXPECT_FALSE(game->element("TeamCard-9")["interactable"]);
    EXPECT_EQ(game->saved("shopItem-110"), 1);
    EXPECT_EQ(game->saved("shopItem-1"), 1);
}

TEST_F(ShopJourney, FreeCoinsComeBackSixHoursAfterTheyWereOffered) {
    // The shop row stays centred under the menu whether or not the offer is in it.
    auto centreX = [this](const char* name) {
        Json r = game->element(name)["rect"];
        return r[0].get<float>() + r[2].get<float>() / 2;
    };
    auto edgeX = [this](const char* name, bool right) {
        Json r = game->element(name)["rect"];
        return r[0].get<float>() + (right ? r[2].get<float>() : 0);
    };
    const int64_t morning = 1'800'000'000;
    launch(morning);
    ASSERT_TRUE(game->visible("GetFreeCoins"));
    // With the offer showing, the row's middle lies halfway between its outer edges.
    EXPECT_NEAR((edgeX("OpenBuyItemsScene", false) + edgeX("GetFreeCoins", true)) / 2,
                centreX("LoadSinglePlayerMode"), 1);
    game->seconds(1);  // the offer opens a second after the menu
    ASSERT_TRUE(game->press("GetFreeCoins"));
    EXPECT_EQ(game->saved("PlayerMoney"), 10);
    // A new program a minute later still hides the offer, so the store must remember that it was
    // taken.
    launch(morning + 60);
    EXPECT_FALSE(game->visible("GetFreeCoins"));
    // Without the offer two buttons remain, and the point halfway between their centres is
    // compared instead.
    EXPECT_NEAR((centreX("OpenBuyItemsScene") + centreX("OpenCoinShop")) / 2,
                centreX("LoadSinglePlayerMode"), 1);
    // The clock jumps while the menu is open, so the menu is left and entered again before the
    // offer is looked for.
    game->send({{"cmd", "clock"}, {"unix", morning + 6 * 3600}});
    go("LoadTwoPlayersMode", "Config-c#");
    go("ButtonBack", "Menu-c#", 1);
    EXPECT_TRUE(game->visible("GetFreeCoins"));
}

}  // namespace
