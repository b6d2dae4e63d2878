// The league screen in the real scene: refusal, entry, the count-down and what it records.
#include "flows/DriverFixture.h"
#include "modes/LeagueManager.h"

using Json = nlohmann::json;

namespace {

class League : public testing_support::DriverFixture {
  protected:
    League() : DriverFixture(8) {}
    // The balance is stored before the scene loads, because the screen reads it on the way in.
    void open(int money) {
        set("PlayerMoney", money);
        send({{"cmd", "load"}, {"scene", "Leagues"}});
        frames(2);
    }
};

// The valid indexes are 0 to 8. The nearest ones outside, 9 and -1, both get the fallback values.
TEST(LeagueTable, HoldsNineLeaguesAndAFallback) {
    using game::LeagueManager;
    EXPECT_EQ(LeagueManager::GetLeaguesSettings(0), engine::Vec3(25, 0, 120));
    EXPECT_EQ(LeagueManager::GetLeaguesSettings(8), engine::Vec3(5000, 2000, 120));
    EXPECT_EQ(LeagueManager::GetLeaguesSettings(9), engine::Vec3(100, 50, 120));
    EXPECT_EQ(LeagueManager::GetLeaguesSettings(-1), engine::Vec3(100, 50, 120));
}

TEST_F(League, EachCardShowsItsFeePrizeAndLength) {
    open(0);
    EXPECT_EQ(text("playerMoney"), "0");
    Json card = send({{"cmd", "ui"}, {"name", "leaguePrizeUI"}})["elements"];
    ASSERT_EQ(card.size(), 9u);
    EXPECT_EQ(card[3]["text"], "Prize: 500");
    EXPECT_EQ(send({{"cmd", "ui"}, {"name", "leagueEntreFeeUI"}})["elements"][3]["text"],
              "Entry fee: 200");
    EXPECT_EQ(send({{"cmd", "ui"}, {"name", "leagueDurationUI"}})["elements"][1]["text"],
              "Duration: 60 Sec");
}

// Two seconds is well past the quarter second after which a fee is taken, so a late charge would
// show here as well.
TEST_F(League, OneCoinShortIsRefusedWithTheClip) {
    open(49);
    press("LeagueCard-2");  // fee 50
    seconds(2);
    EXPECT_EQ(scene(), "Leagues");
    EXPECT_EQ(saved("PlayerMoney"), 49);
    EXPECT_FALSE(exists("LeaguePrize"));
    EXPECT_EQ(plays("error"), 1u);
    EXPECT_TRUE(logged("LeagueProperties EntryFee: 50"));
}

// The balance in the store drops to 0 in one step, while the number on screen runs down to it over
// the following frames.
TEST_F(League, ExactlyTheFeeEntersCountsDownAndRecordsTheLeague) {
    open(50);
    press("LeagueCard-2");
    press("LeagueCard-2");  // a second press while entering charges nothing more
    frames(15);             // the fee goes after a quarter of a second
    EXPECT_EQ(saved("PlayerMoney"), 0);
    EXPECT_EQ(state()["availableMoney"], 0);
    std::vector<int> shown;
    for (int i = 0; i < 70; ++i) {
        shown.push_back(std::stoi(text("playerMoney")));
        frames(1);
    }
    // Sorted when read from back to front means that the values never rise from front to back;
    // equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));  // never up again
    EXPECT_GT(shown.front(), 0);
    EXPECT_EQ(shown.back(), 0);
    EXPECT_EQ(saved("IsLeague"), 1);
    EXPECT_EQ(saved("LeaguePrize"), 150);
    EXPECT_EQ(saved("LeagueID"), 2);
    EXPECT_EQ(saved("LeagueDuration"), 120);
    EXPECT_EQ(plays("cash"), 1u);
    ASSERT_TRUE(reach("Game-c#", 2));
    frames(2);
    // The stored league length of 120 seconds reads as two minutes on the match clock.
    EXPECT_EQ(state()["remainingTime"], "02 : 00");  // the league's length, not "GameTime"'s
}

// The button's wait is bracketed: after 50 frames the screen is still there, and after 65, just
// over a second, it has gone.
TEST_F(League, TheBackKeyLeavesAtOnceAndTheBackButtonAfterASecond) {
    open(0);
    send({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    frames(1);
    EXPECT_EQ(scene(), "Config-c#");
    open(0);
    press("GoBack");
    frames(50);
    EXPECT_EQ(scene(), "Leagues");
    frames(15);
    EXPECT_EQ(scene(), "Config-c#");
}

}  // namespace
