// What is locked says why: setup's locked team or formation names the shop and its price, a
// card the balance cannot pay says how many more coins it needs, and a refused press says it
// in the notice as well as with the refusal clip.
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

class LockedItems : public testing_support::DriverFixture {
  protected:
    LockedItems() : DriverFixture(23) {}

    void startGame(int coins) {
        set("PlayerMoney", coins);
        DriverSession::startGame();
    }
    std::string notice() { return visible("noticePanel") ? text("noticeText") : ""; }
};

TEST_F(LockedItems, SetupsLocksNameTheShopAndThePrice) {
    startGame(0);
    go("LoadTwoPlayersMode", "Config-c#");
    ASSERT_TRUE(press("ButtonP1TeamNext"));  // Sky Rovers: 800 in the shop
    ASSERT_TRUE(press("ButtonP2FormationNext"));
    ASSERT_TRUE(press("ButtonP2FormationNext"));  // 1-2-1-1: 100
    frames(2);
    ASSERT_TRUE(visible("p1TeamLock"));
    EXPECT_EQ(text("p1TeamLock-Note"), "Shop \xC2\xB7 800");
    ASSERT_TRUE(visible("p2FormationLock"));
    EXPECT_EQ(text("p2FormationLock-Note"), "Shop \xC2\xB7 100");
}

TEST_F(LockedItems, ACardTheBalanceCannotPaySaysWhatItLacksUntilItCan) {
    startGame(250);
    go("OpenBuyItemsScene", "Shop-c#");
    go("BuyFormations", "ShopFormation-c#");
    EXPECT_FALSE(visible("FormationShortfall-1"));  // 100: paid for
    ASSERT_TRUE(visible("FormationShortfall-4"));   // 300
    EXPECT_EQ(text("FormationShortfall-4"), "50 more");
    ASSERT_TRUE(press("FormationCard-4"));
    EXPECT_EQ(saved("PlayerMoney"), 250);
    EXPECT_EQ(notice(), "You need 50 more coins for this: win matches, or visit the coin shop");
    ASSERT_TRUE(press("FormationCard-1"));  // 150 left: the 200 one now lacks 50 too
    frames(1);
    EXPECT_FALSE(visible("FormationShortfall-1"));  // owned
    EXPECT_EQ(text("FormationShortfall-3"), "50 more");
    EXPECT_EQ(text("FormationShortfall-4"), "150 more");
    set("PlayerMoney", 1000);
    frames(1);
    for (int f = 0; f < 5; ++f)
        EXPECT_FALSE(visible("FormationShortfall-" + std::to_string(f))) << f;
}

TEST_F(LockedItems, ALockedLeagueSaysHowManyCoinsItNeeds) {
    startGame(10);
    go("LoadSinglePlayerMode", "Config-c#");
    go("ButtonStartGame", "PLayerShuffle");
    ASSERT_TRUE(reach("Leagues", 12));
    frames(30);
    ASSERT_TRUE(press("LeagueCard-1"));  // a fee of 25
    frames(2);
    EXPECT_EQ(scene(), "Leagues");
    EXPECT_EQ(saved("PlayerMoney"), 10);
    EXPECT_EQ(notice(),
              "You need 15 more coins for this league: win matches, or visit the coin shop");
}

}  // namespace
