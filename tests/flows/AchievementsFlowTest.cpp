// The achievements: each earned by the smallest journey that should earn it, saved, announced
// once at a calm moment, and never earned twice.
#include <algorithm>
#include <functional>

#include "flows/DriverFixture.h"
#include "match/Achievements.h"
#include "shell/MatchRecord.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "teams/FormationManager.h"

using Json = nlohmann::json;
using testing_support::DriverSession;

namespace {

// A match of the mode the keys say, the goals rolled in, then ended by the clock or the goal
// limit.
void match(DriverSession& g, int scored, int conceded, bool concedeFirst = false) {
    // The mode keys must be set before this helper is called, because the scene is loaded here and
    // the match takes its mode from them.
    g.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    g.frames(70);
    // The order of the goals matters as well as the total: 3-2 with concedeFirst goes 0-2 and then
    // 3-2, so the player has been behind, while the default order leads from the first goal.
    if (concedeFirst) g.concede(conceded);
    g.score(scored);
    if (!concedeFirst) g.concede(conceded);
    // Steps a second at a time and stops as soon as the match is over, giving up after 200. The
    // assertion below then fails, but it returns from this helper only, so the calling test
    // carries on.
    for (int t = 0; t < 200 && !g.state()["gameIsFinished"].get<bool>(); ++t) g.seconds(1);
    ASSERT_TRUE(g.state()["gameIsFinished"]);
}

void shortLeague(DriverSession& g, int league = 0) {
    g.set("IsLeague", 1);
    g.set("LeagueID", league);
    g.set("LeagueDuration", 30);
}

// Takes the achievement's key, such as hatTrick, and asks the store, so it holds whether or not a
// toast has been shown.
bool earned(DriverSession& g, const std::string& key) {
    return g.saved("Achievement." + key) == 1;
}

// Reads the log from its start, so the count covers every match played in the session. The text
// must match exactly, so this takes the display name, "Hat-trick", and not the key.
int announcements(DriverSession& g, const std::string& name) {
    int n = 0;
    Json lines = g.send({{"cmd", "log"}, {"since", 0}})["lines"];
    for (const Json& l : lines) n += l["text"] == "Achievement earned: " + name;
    return n;
}

TEST(AchievementsFlow, AThreeNilWinEarnsTheFirstWinTheHatTrickAndTheCleanSheetOnce) {
    DriverSession g(8);
    shortLeague(g);
    match(g, 3, 0);
    for (const char* key : {"firstWin", "hatTrick", "cleanSheet"}) EXPECT_TRUE(earned(g, key));
    // The player was never behind in a 3-0 win.
    EXPECT_FALSE(earned(g, "comeback"));
    EXPECT_EQ(g.state()["achievementToast"], "") << "not over the result panel";
    g.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    g.frames(20);
    EXPECT_EQ(g.state()["achievementToast"], "firstWin") << "at the next calm moment";

    // The same win again in the same session: the counts below span both matches, so a second
    // award would make them 2.
    shortLeague(g);
    match(g, 3, 0);
    for (const char* name : {"First win", "Hat-trick", "Clean sheet"})
        EXPECT_EQ(announcements(g, name), 1) << name << " is earned once";
}

// The key of the achievement on show, or an empty string when there is none.
std::string toast(DriverSession& g) {
    return g.state()["achievementToast"];
}

TEST(AchievementsFlow, WhatARunNeverAnnouncedIsAnnouncedAfterTheNextStartButNotAtKickOff) {
    // Declared before the sessions so that it is destroyed after them; both open the one store
    // inside it, the second only once the first has closed.
    testing_support::TempDir temp{"tf-toasts-owed"};
    std::string store = (temp.path() / "prefs.sqlite").string();
    {
        DriverSession g(8, store);
        shortLeague(g);
        match(g, 3, 0);
        ASSERT_TRUE(earned(g, "hatTrick"));
        EXPECT_EQ(toast(g), "");
    }  // killed on the result panel

    DriverSession g(8, store);
    g.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    for (int s = 0; s < 5; ++s) {
        g.seconds(1);
        EXPECT_EQ(toast(g), "") << "over the kick-off, " << s + 1 << " s in";
    }
    g.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    std::vector<std::string> shown;
    // Polls every 10 frames, for 2000 at most. A toast still up at the next poll is the same as
    // the last one recorded and is not added again, and the gaps between toasts are skipped.
    for (int i = 0; i < 200 && shown.size() < 3; ++i) {
        g.frames(10);
        std::string now = toast(g);
        if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"firstWin", "hatTrick", "cleanSheet"}));
    EXPECT_FALSE(g.exists(game::achievementsToAnnounceKey)) << "owed no more";
}

TEST(AchievementsFlow, EachIsEarnedByItsOwnJourney) {
    struct Case {
        const char* key;
        std::function<void(DriverSession&)> journey;
    };
    const Case cases[] = {
        {"comeback",
         [](DriverSession& g) {
             shortLeague(g);
             match(g, 3, 2, true);
         }},
        {"crazyWin",
         [](DriverSession& g) {
             g.set("IsCrazyMode", 1);
             match(g, 11, 0);
         }},
        {"champion",
         [](DriverSession& g) {
             g.set("IsTournament", 1);
             g.set("TorunamentLevel", 2);  // the final
             match(g, 11, 0);
         }},
        {"allLeagues",
         [](DriverSession& g) {
             // Leagues 0 to 7 are marked as won beforehand, so the 1-0 win in league 8 is the one
             // that completes the set.
             for (int l = 0; l < 8; ++l) g.set("Record.leagueWon-" + std::to_string(l), 1);
             shortLeague(g, 8);
             match(g, 1, 0);
         }},
        {"tactician",
         [](DriverSession& g) {
             // Every formation but the last gets a win on record; the match is then won with the
             // last, index formations - 1.
             for (int f = 0; f + 1 < game::FormationManager::formations; ++f)
                 g.set("Record.formationWins-" + std::to_string(f), 1);
             g.set("PlayerFormation", game::FormationManager::formations - 1);
             shortLeague(g);
             match(g, 1, 0);
         }},
        {"collector",
         [](DriverSession& g) {
             // Ten items, 101 to 110. No match is played: loading the menu is what earns this one.
             for (int team = 0; team < 10; ++team)
                 g.set("shopItem-" + std::to_string(101 + team), 1);
             g.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
             g.seconds(1.5);
         }},
        {"freeCoins",
         [](DriverSession& g) {
             // Four are on record already, so the single press below makes the fifth.
             g.set("Record.freeCoinsTaken", 4);
             g.set("lastPlayTime", 1);  // long ago: the offer is due
             g.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
             g.frames(90);  // the offer opens a second after the menu
             ASSERT_TRUE(g.press("GetFreeCoins"));
             g.seconds(2.5);
         }},
        {"longRange",
         [](DriverSession& g) {
             shortLeague(g);
             g.send({{"cmd", "load"}, {"scene", "Game-c#"}});
             g.frames(70);
             // The ball runs into a side-1 unit in its own half, then on into the goal.
             Json unit = g.send({{"cmd", "objects"}, {"tag", "Player"}})["objects"][2];
             float x = unit["position"][0], y = unit["position"][1];
             // The ball starts 1.6 to the right of the unit and moves left at 6 a second, so it
             // meets the unit in under 0.3 s. The second that follows leaves time for that touch
             // before the goal is scored.
             g.send({{"cmd", "teleport"},
                     {"name", "Ball"},
                     {"position", {x + 1.6, y, -0.5}},
                     {"velocity", {-6, 0}}});
             g.seconds(1);
             g.score(1);
             for (int t = 0; t < 60 && !g.state()["gameIsFinished"].get<bool>(); ++t) g.seconds(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new session for each case, so nothing earned or recorded by one journey counts towards
        // the next.
        DriverSession g(8);
        c.journey(g);
        EXPECT_TRUE(earned(g, c.key));
        // Each journey with a match wins exactly one, so the first win is announced once beside
        // the case's own achievement; collector and freeCoins play none and expect 0. The keys are
        // wrapped in std::string to compare their text and not their pointers.
        EXPECT_EQ(announcements(g, game::infoOf(game::Achievement::FirstWin).name),
                  std::string(c.key) == "collector" || std::string(c.key) == "freeCoins" ? 0 : 1);
    }
}

// The director counts the kicks kept out from the shoot-out's results; what the settlement
// earns from them is checked here.
class SafeHands : public testing_support::EngineTest {};

TEST_F(SafeHands, ThreeKicksKeptOutInOneShootOutEarnIt) {
    // Two is just below the threshold and three is on it. Each outcome is settled in its own
    // transaction, committed before the next begins.
    for (int saves : {2, 3}) {
        engine::Prefs::Transaction t;
        game::MatchOutcome o;
        o.mode = game::RecordMode::ShootOut;
        o.goalsFor = 2;
        o.goalsAgainst = 2;
        o.saves = saves;
        auto earned = game::earnedByMatch(t, o);
        bool got =
            std::find(earned.begin(), earned.end(), game::Achievement::SafeHands) != earned.end();
        EXPECT_EQ(got, saves >= 3) << saves;
        t.commit();
    }
}

}  // namespace
