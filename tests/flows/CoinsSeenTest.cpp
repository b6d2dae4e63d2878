// Coins the player sees change: a chip counts to each new balance with a "+N" or "−N" under it
// and coins flying in for a gain, whether the change happens on its screen or out of sight;
// the chip's number field holds the settled balance all the while.
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

class CoinsSeen : public testing_support::DriverFixture {
  protected:
    CoinsSeen() : DriverFixture(17) {}

    void startGame(int coins, int64_t clock = 0) {
        set("PlayerMoney", coins);
        if (clock) send({{"cmd", "clock"}, {"unix", clock}});
        DriverSession::startGame();
    }
    // Without the settling frames: the count is watched from the scene's first frame.
    void go(const char* button, const char* scene, double timeout = 2) {
        DriverSession::go(button, scene, timeout, 0);
    }
    int shown() { return state()["coinsShown"]; }
    bool counting() { return state()["coinsCounting"]; }
    bool aCoinFlies() {
        for (int i = 0; i < 6; ++i)
            if (visible("playerMoney-Flyer-" + std::to_string(i))) return true;
        return false;
    }
};

TEST_F(CoinsSeen, ABalanceChangedOutOfSightCountsUpOnTheNextChip) {
    startGame(100);
    EXPECT_FALSE(counting());  // a run's first chip shows the balance as it is
    EXPECT_FALSE(visible("playerMoney-Change"));
    go("OpenBuyItemsScene", "Shop-c#");
    frames(30);
    set("PlayerMoney", 5100);  // paid where no chip shows it, as a tournament's prize is
    go("GoBack", "Menu-c#");
    frames(8);
    EXPECT_EQ(text("playerMoney"), "5100");  // the field is the settled balance at once
    EXPECT_TRUE(counting());
    EXPECT_GT(shown(), 100);
    EXPECT_LT(shown(), 5100);
    EXPECT_EQ(text("playerMoney-Change"), "+5000");
    EXPECT_TRUE(aCoinFlies());
    seconds(2);
    EXPECT_FALSE(counting());
    EXPECT_EQ(shown(), 5100);
    EXPECT_FALSE(visible("playerMoney-Count"));
    EXPECT_FALSE(visible("playerMoney-Change"));
    EXPECT_FALSE(aCoinFlies());
}

TEST_F(CoinsSeen, FreeCoinsCountUpOnTheMenuAtOnce) {
    startGame(40, 1'800'000'000);
    seconds(1);  // the offer opens a second after the menu
    ASSERT_TRUE(press("GetFreeCoins"));
    frames(6);
    EXPECT_EQ(text("playerMoney"), "50");
    EXPECT_EQ(text("playerMoney-Change"), "+10");
    EXPECT_TRUE(aCoinFlies());
}

TEST_F(CoinsSeen, APurchaseCountsDownWithAMinusAndNoCoinsFlyIn) {
    startGame(800);
    go("OpenBuyItemsScene", "Shop-c#");
    frames(30);
    go("BuyFormations", "ShopFormation-c#");
    frames(30);
    ASSERT_TRUE(press("FormationCard-1"));  // 100 coins
    frames(6);
    EXPECT_EQ(text("playerMoney"), "700");
    EXPECT_EQ(text("playerMoney-Change"),
              "\xE2\x88\x92"
              "100");
    EXPECT_TRUE(counting());
    EXPECT_GT(shown(), 700);
    EXPECT_FALSE(aCoinFlies());
    seconds(2);
    EXPECT_EQ(shown(), 700);
}

TEST_F(CoinsSeen, AScreenThatCountsTheBalanceItselfIsShownAsItCounts) {
    startGame(100);
    go("LoadSinglePlayerMode", "Config-c#");
    frames(30);
    go("ButtonStartGame", "PLayerShuffle");
    ASSERT_TRUE(reach("Leagues", 12));
    frames(30);
    ASSERT_TRUE(press("LeagueCard-1"));  // a fee of 25, counted down by the league screen
    // Its first step is counted by the chip, as any change is; from its next, each is shown.
    for (int f = 0; f < 60 && std::stoi(text("playerMoney")) > 98; ++f) frames(1);
    for (int f = 0; f < 20; ++f) {
        frames(1);
        EXPECT_EQ(std::to_string(shown()), text("playerMoney")) << "frame " << f;
    }
    // The steps of one count read as one change.
    for (int f = 0; f < 60 && text("playerMoney") != "75"; ++f) frames(1);
    EXPECT_EQ(text("playerMoney-Change"),
              "\xE2\x88\x92"
              "25");
}

struct PayCase {
    const char* name;
    float goalX;  // where the ball is rolled in: the CPU's goal or side 1's own
    bool paid;
};

class MatchPay : public CoinsSeen, public ::testing::WithParamInterface<PayCase> {};

TEST_P(MatchPay, TheResultSaysWhatTheMatchPaidAndTheBalanceCountsUp) {
    startGame(500);
    send({{"cmd", "load"}, {"scene", "Game-c#"}});
    frames(70);
    for (int goal = 0; goal < 11 && !state()["gameIsFinished"]; ++goal) {
        send({{"cmd", "teleport"},
              {"name", "Ball"},
              {"position", {GetParam().goalX, -1, -0.5}},
              {"velocity", {GetParam().goalX > 0 ? 3 : -3, 0}}});
        seconds(5);
    }
    ASSERT_TRUE(state()["gameIsFinished"]);
    EXPECT_EQ(visible("matchPayLine"), GetParam().paid);
    EXPECT_EQ(text("resultCoins"), GetParam().paid ? "600" : "500");
    if (GetParam().paid) {
        EXPECT_EQ(text("matchPay"), "+100 coins");
    }
    seconds(2);
    EXPECT_EQ(state()["coinsShown"], GetParam().paid ? 600 : 500);
}

INSTANTIATE_TEST_SUITE_P(Results, MatchPay,
                         ::testing::Values(PayCase{"Won", 17.4f, true},
                                           PayCase{"Lost", -17.4f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
