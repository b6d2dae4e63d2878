// Two games on the same saves (a second window, a second tab, the installed app beside a
// tab): the one started last, or brought back to the front, holds them. The other is told at
// once, writes nothing, refuses payments, and when it is brought back reads the saves again
// and adds what it kept to them, so that neither game undoes the other's progress.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class TwoGames : public ::testing::Test {
  protected:
    testing_support::TempDir temp{"tf-two-games"};
    std::string path = (temp / "prefs.sqlite").string();

    void SetUp() override {
        Engine engine(options());
        Prefs::setInt("PlayerMoney", 1000);
    }
    Engine::Options options() const {
        Engine::Options o;
        o.prefsPath = path;
        return o;
    }
    static std::vector<PrefsChange> buyFormation() {
        return {PrefsChange::count("PlayerMoney", -100, true), {"shopItem-2", 1}};
    }
    static SaveResult buyTeam() {
        Prefs::Transaction team;
        team.add("PlayerMoney", -700, true).setInt("shopItem-104", 1);
        return team.commit();
    }
    static int32_t on(const PrefsStore& store, const std::string& key) {
        return store.getInt(key, -1);
    }
};

TEST_F(TwoGames, TheNewerHoldsTheSavesAndTheOlderRefusesPaymentsUntilBroughtBack) {
    Engine older(options());
    PrefsStore newer(path);
    older.prefs().retry(1);  // its look at the file, once a second
    EXPECT_TRUE(Prefs::openElsewhere());
    EXPECT_FALSE(Prefs::keepsProgress());
    EXPECT_TRUE(older.log().contains("The game is open elsewhere"));

    ASSERT_EQ(newer.commit(buyFormation()), SaveResult::Written);
    EXPECT_EQ(buyTeam(), SaveResult::Refused);  // its 1000 coins are 900 now
    EXPECT_EQ(older.prefs().lastError(), "the game is open elsewhere");
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 1000);
    EXPECT_FALSE(Prefs::hasKey("shopItem-104"));

    older.appEvent(Engine::AppEvent::FocusGained);  // the player clicks its window
    EXPECT_FALSE(Prefs::openElsewhere());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 900);
    EXPECT_EQ(Prefs::getInt("shopItem-2"), 1);
    EXPECT_EQ(buyTeam(), SaveResult::Written);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 200);

    // Now the other one is elsewhere, and learns it at its next write.
    EXPECT_EQ(newer.commit({{"PlayerFlag", 3}}), SaveResult::Kept);
    EXPECT_TRUE(newer.openElsewhere());
    PrefsStore later(path);
    EXPECT_EQ(on(later, "PlayerMoney"), 200);
    EXPECT_EQ(on(later, "shopItem-2"), 1);
    EXPECT_EQ(on(later, "shopItem-104"), 1);
    EXPECT_EQ(on(later, "PlayerFlag"), -1);  // kept by the game that was elsewhere
}

TEST_F(TwoGames, CreditsInBothGamesAddUpWhenTheOlderIsBroughtBack) {
    Engine older(options());
    PrefsStore newer(path);
    // The older takes free coins before it has looked at the file: its write finds the newer.
    Prefs::Transaction freeCoins;
    freeCoins.add("PlayerMoney", 10).add("freeCoinsTaken", 1);
    EXPECT_EQ(freeCoins.commit(), SaveResult::Kept);
    EXPECT_TRUE(Prefs::openElsewhere());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 1010);  // the run goes on with them
    ASSERT_EQ(newer.commit({PrefsChange::count("PlayerMoney", 100), {"PlayerWins", 1}}),
              SaveResult::Written);
    EXPECT_EQ(on(newer, "PlayerMoney"), 1100);

    older.appEvent(Engine::AppEvent::Foreground);
    EXPECT_TRUE(Prefs::keepsProgress());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 1110);
    EXPECT_EQ(Prefs::getInt("PlayerWins"), 1);
    EXPECT_EQ(Prefs::getInt("freeCoinsTaken"), 1);
    PrefsStore later(path);
    EXPECT_EQ(on(later, "PlayerMoney"), 1110);
}

// A value set in both games: the one the player set last in the game that held the saves
// stays, and the other gives way with an error line.
TEST_F(TwoGames, AValueBothGamesSetKeepsTheHoldersAndTheOtherGivesWay) {
    Engine older(options());
    PrefsStore newer(path);
    EXPECT_FALSE(Prefs::setString("ProfileName", "Older"));
    ASSERT_EQ(newer.commit({{"ProfileName", std::string("Newer")}}), SaveResult::Written);
    older.appEvent(Engine::AppEvent::FocusGained);
    EXPECT_EQ(Prefs::getString("ProfileName"), "Newer");
    EXPECT_TRUE(older.log().contains("while this session kept changes to them"));
}

}  // namespace
