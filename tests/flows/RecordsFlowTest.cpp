// The player's record: each settled match added once, per mode and in total, with the
// streaks, the best win, what counts across all play and the last results; shown on the
// "Records" screen, and safe for whatever the store holds.
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

class RecordsFlow : public testing_support::DriverFixture {
  protected:
    RecordsFlow() : DriverFixture(6) {}

    // A one-minute league match of league `league`, ended by the clock after the goals.
    void leagueMatch(int scored, int conceded, int league = 3, bool flick = false) {
        set("IsLeague", 1);
        set("LeagueID", league);
        set("LeagueDuration", 60);
        set("LeaguePrize", 0);
        send({{"cmd", "load"}, {"scene", "Game-c#"}});
        frames(70);
        if (flick) {
            send(flickAtBallCommand("Player"));
            seconds(1);
        }
        score(scored);
        concede(conceded);
        for (int t = 0; t < 90 && !state()["gameIsFinished"].get<bool>(); ++t) seconds(1);
        ASSERT_TRUE(state()["gameIsFinished"]);
    }
    std::string cell(const std::string& name) {
        send({{"cmd", "load"}, {"scene", "Records"}});
        frames(10);
        return text(name);
    }
};

TEST_F(RecordsFlow, ASettledMatchCountsOnceForItsModeAndTheTotal) {
    leagueMatch(2, 0, 3, true);
    seconds(10);  // a ball rolling on after the whistle adds nothing
    score(1);
    EXPECT_EQ(saved("Record.league.played"), 1);
    EXPECT_EQ(saved("Record.league.won"), 1);
    EXPECT_EQ(saved("Record.league.goalsFor"), 2);
    EXPECT_EQ(saved("Record.total.played"), 1);
    EXPECT_EQ(saved("Record.cleanSheets"), 1);
    EXPECT_EQ(saved("Record.flicks"), 1);
    EXPECT_EQ(saved("Record.leagueWon-3"), 1);
    EXPECT_EQ(cell("Record-league-bestWin"), "2-0");
    EXPECT_EQ(text("Record-total-won"), "1");
    EXPECT_EQ(text("RecentMark-0"), "W");
    EXPECT_EQ(text("RecentScore-0"), "2-0");
    EXPECT_NE(text("leaguesWon").find("County League"), std::string::npos);
    EXPECT_EQ(state()["recentResults"], 1);
}

TEST_F(RecordsFlow, StreaksBestWinsAndTheLastResultsFollowTheMatches) {
    const struct { int scored, conceded; } matches[] = {{1, 0}, {3, 1}, {2, 0}, {0, 1}};
    for (auto m : matches) leagueMatch(m.scored, m.conceded);
    EXPECT_EQ(saved("Record.league.streak"), 0) << "the loss ended the run";
    EXPECT_EQ(saved("Record.league.longestStreak"), 3);
    EXPECT_EQ(saved("Record.league.lost"), 1);
    EXPECT_EQ(cell("Record-league-bestWin"), "3-1") << "the widest, then the most goals";
    const char* marks[] = {"L", "W", "W", "W"};  // newest first
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text("RecentMark-" + std::to_string(i)), marks[i]);
    EXPECT_FALSE(visible("RecentResult-4"));
}

TEST_F(RecordsFlow, TwoPlayersCountFromSideOnesSide) {
    set("GameMode", 1);
    send({{"cmd", "load"}, {"scene", "Game-c#"}});
    frames(70);
    concede(1);
    score(11);  // past the goal limit: side 1 wins
    ASSERT_TRUE(state()["gameIsFinished"]);
    EXPECT_EQ(saved("Record.twoPlayers.won"), 1);
    EXPECT_EQ(saved("Record.twoPlayers.goalsAgainst"), 1);
    EXPECT_EQ(saved("Record.league.played"), 0);
}

TEST_F(RecordsFlow, ABadSavedRecordShowsWhatCanBeReadWithAnErrorLine) {
    set("Record.league.played", -5);
    send({{"cmd", "prefs_set"}, {"key", "Record.recent"}, {"string", "nonsense;W 3-1 league;L x"}});
    EXPECT_EQ(cell("Record-league-played"), "0");
    EXPECT_EQ(state()["recentResults"], 1);
    EXPECT_EQ(text("RecentScore-0"), "3-1");
    EXPECT_TRUE(logged("\"Record.recent\"", "error"));
    EXPECT_TRUE(logged("Record.league.played", "error"));
}

TEST_F(RecordsFlow, TheMenusTrophyLeadsToTheRecordAndBackLeadsHome) {
    send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    frames(40);
    go("OpenRecords", "Records");
    EXPECT_TRUE(visible("NoMatchesYet"));
    go("GoBack", "Menu-c#");
    go("OpenRecords", "Records");
    send({{"cmd", "key"}, {"key", "back"}, {"action", "tap"}});
    frames(2);
    EXPECT_EQ(scene(), "Menu-c#");
}

}  // namespace
