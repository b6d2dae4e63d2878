// A match becomes a log, and the log plays the match again: in another session, at another
// screen size, with the store holding other settings, to the same digest at every turn. The
// logs of the seeded matches are kept beside the transcripts as the desktop recorded them:
// every build (the phone's CPU under qemu, the browser's) records the same bytes and plays
// the desktop's logs again to every turn's digest.
#include "engine/Time.h"
#include "flows/DriverFixture.h"
#include "flows/Recordings.h"
#include "shell/MatchJournal.h"
#include "shell/MatchLog.h"
#include "shell/SavedMatchLogs.h"

using Json = nlohmann::json;
using testing_support::DriverSession;

namespace {

struct Mode {
    const char* name;
    const char* scene;
    std::vector<std::pair<const char*, int>> saved;
    bool twoPlayers = false;
};

void PrintTo(const Mode& m, std::ostream* os) {
    *os << m.name;
}

// Plays the match of `mode`, each human side flicking at the ball whenever it may, and
// returns its journal at the end.
Json playWhole(DriverSession& game, const Mode& mode) {
    for (auto [key, value] : mode.saved) game.set(key, value);
    game.send({{"cmd", "load"}, {"scene", mode.scene}});
    game.frames(70);
    for (int poll = 0; poll < 2400 && !game.state()["gameIsFinished"]; ++poll) {
        Json s = game.state();
        bool mayFlick = s["canShoot"] && !s["shootHappened"] && !s["goalHappened"];
        if (mayFlick && s["playersTurn"])
            game.send(game.flickAtBallCommand("Player"));
        else if (mayFlick && mode.twoPlayers && s["opponentsTurn"])
            game.send(game.flickAtBallCommand("Player_2", false));
        game.frames(6);
    }
    game.frames(5);
    return game.send({{"cmd", "journal"}});
}

// Steps a replay to its end, or as far as the log's ticks and a margin allow.
Json watchWhole(DriverSession& game, const std::string& log) {
    Json answer = game.send({{"cmd", "replay"}, {"log", log}});
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    Json journal;
    for (int i = 0; i < 400; ++i) {
        game.frames(60);
        journal = game.send({{"cmd", "journal"}});
        if (journal["ok"] && journal["replaying"] &&
            (journal["ended"] || journal["differingTurn"] != 0))
            break;
    }
    return journal;
}

std::string logFile(const Mode& mode) {
    return std::string(mode.name) + ".tflog";
}

// The first event where two logs part, for a readable failure.
std::string firstDifferentEvent(const std::string& recorded, const std::string& now) {
    game::ReadLog a = game::decode(recorded), b = game::decode(now);
    if (!a.log || !b.log) return "unreadable: " + a.error + " / " + b.error;
    if (a.log->seed != b.log->seed || a.log->settings != b.log->settings)
        return "the logs start apart (seed or settings)";
    for (size_t i = 0; i < std::max(a.log->events.size(), b.log->events.size()); ++i) {
        auto at = [&](const game::MatchLog& l) {
            return i < l.events.size() ? game::describe(l.events[i]) : std::string("nothing");
        };
        if (i >= a.log->events.size() || i >= b.log->events.size() ||
            !(a.log->events[i] == b.log->events[i]))
            return "event " + std::to_string(i + 1) + ": recorded " + at(*a.log) + ", now " +
                   at(*b.log);
    }
    return "the logs differ outside their events";
}

class Replay : public ::testing::TestWithParam<Mode> {};

TEST_P(Replay, PlaysTheMatchAgainToTheSameDigestAtEveryTurn) {
    std::string log;
    Json played;
    {
        DriverSession first(41);
        played = playWhole(first, GetParam());
        ASSERT_TRUE(played["ok"]) << played.dump();
        ASSERT_TRUE(played["ended"]) << "the match did not end";
        log = played["log"];
        testing_support::compareWithRecording(logFile(GetParam()), *game::fromBase64(log),
                                              firstDifferentEvent);
        // The settled match kept its log.
        EXPECT_EQ(first.saved(game::matchLogsWrittenKey), 1);
    }
    ASSERT_GT(played["turns"].get<int>(), 3);

    // Another session: another seed, a small screen, other teams saved.
    DriverSession second(7);
    second.engine.setScreenSize(800, 480);
    second.set("PlayerFlag", 9);
    second.set("OpponentFlag", 12);
    second.set("GameTime", 2);
    Json watched = watchWhole(second, log);
    ASSERT_TRUE(watched["ok"]) << watched.dump();
    EXPECT_EQ(watched["differingTurn"], 0) << watched["difference"];
    EXPECT_TRUE(watched["ended"]);
    EXPECT_EQ(watched["finalDigest"], played["finalDigest"]);
    EXPECT_EQ(watched["turns"], played["turns"]);
    // Watching saved nothing: once the match is left, the store holds what it held.
    second.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    second.frames(5);
    EXPECT_EQ(second.saved("PlayerFlag"), 9);
    EXPECT_EQ(second.saved("GameTime"), 2);
    EXPECT_FALSE(second.exists(game::matchLogsWrittenKey));
    EXPECT_FALSE(second.exists("PlayerWins"));
}

// The desktop's log, played again here.
class RecordedLog : public ::testing::TestWithParam<Mode> {};

TEST_P(RecordedLog, PlaysAgainToTheDigestOfEveryTurn) {
    std::optional<std::string> bytes = testing_support::readRecording(logFile(GetParam()));
    ASSERT_TRUE(bytes) << "no recording of " << logFile(GetParam());
    game::ReadLog read = game::decode(*bytes);
    ASSERT_TRUE(read.log) << read.error;
    DriverSession game(3);
    // Watched after a while elsewhere, as from Records: the match owes nothing to the frames
    // before it.
    game.send({{"cmd", "load"}, {"scene", "Records"}});
    game.frames(37);
    Json watched = watchWhole(game, game::toBase64(*bytes));
    ASSERT_TRUE(watched["ok"]) << watched.dump();
    EXPECT_EQ(watched["differingTurn"], 0) << watched["difference"];
    EXPECT_TRUE(watched["ended"]);
    EXPECT_EQ(watched["finalDigest"], game::hexDigest(read.log->finalDigest()));
}

// Frames without game time between the log's ticks, as an online match is held while the
// other phone's flick travels, change nothing a match between two players does.
TEST(HeldFrames, ChangeNothingAMatchOfTwoPlayersDoes) {
    std::optional<std::string> bytes = testing_support::readRecording("twoPlayers.tflog");
    ASSERT_TRUE(bytes);
    game::ReadLog read = game::decode(*bytes);
    ASSERT_TRUE(read.log) << read.error;
    DriverSession game(3);
    ASSERT_TRUE(game.send({{"cmd", "replay"}, {"log", game::toBase64(*bytes)}})["ok"]);
    Json journal;
    for (int round = 0; round < 3000; ++round) {
        game.frames(7 + round % 5);
        engine::Time::setHeld(true);
        game.frames(1 + round % 13);
        engine::Time::setHeld(false);
        journal = game.send({{"cmd", "journal"}});
        if (journal["ended"] || journal["differingTurn"] != 0) break;
    }
    EXPECT_EQ(journal["differingTurn"], 0) << journal["difference"];
    EXPECT_TRUE(journal["ended"]);
    EXPECT_EQ(journal["finalDigest"], game::hexDigest(read.log->finalDigest()));
}

// Watching, the player skips turn by turn: each press runs the match to its next turn, as it
// would have played, and the match still ends as its log does.
TEST(WatchedMatch, SkipsTurnByTurnToTheSameEnd) {
    std::optional<std::string> bytes = testing_support::readRecording("single.tflog");
    ASSERT_TRUE(bytes);
    game::ReadLog read = game::decode(*bytes);
    ASSERT_TRUE(read.log) << read.error;
    DriverSession game(3);
    ASSERT_TRUE(game.send({{"cmd", "replay"}, {"log", game::toBase64(*bytes)}})["ok"]);
    game.frames(70);
    ASSERT_TRUE(game.visible("SkipTurn"));
    int turns = game.send({{"cmd", "journal"}})["turns"];
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(game.press("SkipTurn"));
        game.frames(1);  // the frames asked for run with the next one
        Json journal = game.send({{"cmd", "journal"}});
        EXPECT_EQ(journal["turns"], turns + 1) << "press " << press;
        EXPECT_EQ(journal["differingTurn"], 0) << journal["difference"];
        turns = journal["turns"];
    }
    Json end;
    for (int press = 0; press < 200 && !(end = game.send({{"cmd", "journal"}}))["ended"]; ++press)
        game.press("SkipTurn"), game.frames(1);
    EXPECT_TRUE(end["ended"]);
    EXPECT_EQ(end["differingTurn"], 0) << end["difference"];
    EXPECT_EQ(end["finalDigest"], game::hexDigest(read.log->finalDigest()));
}

// A match played, not watched, has no way to skip.
TEST(PlayedMatch, HasNoSkipButton) {
    DriverSession game(3);
    game.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    game.frames(70);
    EXPECT_FALSE(game.visible("SkipTurn"));
}

const auto modes =
    ::testing::Values(Mode{"single", "Game-c#", {{"PlayerFlag", 3}, {"OpponentFlag", 5}}},
                      Mode{"crazy", "Game-c#", {{"IsCrazyMode", 1}, {"CpuLevel", 2}}},
                      Mode{"twoPlayers", "Game-c#", {{"GameMode", 1}, {"Player2Flag", 4}}, true},
                      Mode{"shootOut", "Penalty-c#", {{"IsPenalty", 1}}});
const auto modeName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Modes, Replay, modes, modeName);
INSTANTIATE_TEST_SUITE_P(Modes, RecordedLog, modes, modeName);

// A log that cannot be played says why, and nothing starts.
TEST(ReplayRefuses, ADamagedShortOrForeignLogWithAReason) {
    DriverSession game(5);
    game::MatchLog log;
    log.scene = "Game-c#";
    log.settings.assign(game::matchSettingKeys({0, 0, 0}).size(), {"", 0});
    std::vector<std::string> keys = game::matchSettingKeys({0, 0, 0});
    for (size_t i = 0; i < keys.size(); ++i) log.settings[i].first = keys[i];
    log.events.push_back({.tick = 3, .kind = game::MatchLog::Kind::Turn, .digest = 7});
    std::string good = game::encode(log);
    std::string damaged = good, shortened = good.substr(0, good.size() - 3), later = good;
    damaged[good.size() / 2] ^= 0x20;
    later[4] = 2;
    game::MatchLog elsewhere = log;
    elsewhere.scene = "Shop-c#";
    struct Case {
        std::string bytes;
        const char* says;
    } cases[] = {{damaged, "damaged or cut short"},
                 {shortened, "damaged or cut short"},
                 {later, "version 2"},
                 {"not a log at all", "not a match log"},
                 {game::encode(elsewhere), "which is no match"}};
    for (const Case& c : cases) {
        Json answer = game.send({{"cmd", "replay"}, {"log", game::toBase64(c.bytes)}});
        EXPECT_FALSE(answer["ok"]) << c.says;
        EXPECT_NE(answer["error"].get<std::string>().find(c.says), std::string::npos)
            << answer["error"];
        game.frames(2);
        EXPECT_NE(game.scene(), "Game-c#") << c.says;
    }
    Json notText = game.send({{"cmd", "replay"}, {"log", "%%%"}});
    EXPECT_FALSE(notText["ok"]);
}

}  // namespace

namespace {

// Records lists the matches kept, newest first, a page at a time, and watches the one chosen.
TEST(RecordsWatchAgain, ListsTheKeptMatchesAndWatchesTheOneChosen) {
    DriverSession game(9);
    std::vector<std::string> logs;
    for (const char* name : {"single", "crazy", "twoPlayers", "shootOut"})
        logs.push_back(
            game::toBase64(*testing_support::readRecording(std::string(name) + ".tflog")));
    constexpr int kept = 6;
    for (int slot = 0; slot < kept; ++slot)
        game.send({{"cmd", "prefs_set"},
                   {"key", "MatchLog-" + std::to_string(slot)},
                   {"string", logs[static_cast<size_t>(slot) % logs.size()]}});
    game.send({{"cmd", "prefs_set"}, {"key", "MatchLog-2"}, {"string", "not a log"}});
    game.set(game::matchLogsWrittenKey, kept);
    game.send({{"cmd", "load"}, {"scene", "Records"}});
    game.frames(60);
    EXPECT_EQ(game.state()["matchLogs"], kept);
    EXPECT_TRUE(game.visible("OpenMatchLogs"));

    ASSERT_TRUE(game.press("OpenMatchLogs"));
    game.frames(30);
    EXPECT_TRUE(game.state()["matchLogsOpen"]);
    // Newest first: slot 5 (the crazy match) leads; the unreadable slot 2 says so.
    EXPECT_EQ(game.text("MatchLogLine-0").rfind("Crazy", 0), 0u) << game.text("MatchLogLine-0");
    EXPECT_EQ(game.text("MatchLogLine-3"), "Cannot be watched");
    // Two pages for six: the dots of the rest are gone, and turning past the last page
    // mid-slide leaves the page where it belongs.
    EXPECT_TRUE(game.visible("MatchLogDot-1"));
    EXPECT_FALSE(game.visible("MatchLogDot-2"));
    auto x = [&](const char* row) { return game.element(row)["rect"][0].get<float>(); };
    float firstPage = x("MatchLogRow-0");
    ASSERT_TRUE(game.press("NextMatchLogs"));
    ASSERT_TRUE(game.press("NextMatchLogs"));
    game.frames(60);
    EXPECT_FLOAT_EQ(x("MatchLogRow-4"), firstPage);
    EXPECT_FALSE(game.visible("MatchLogRow-6"));
    ASSERT_TRUE(game.press("PreviousMatchLogs"));
    game.frames(60);

    // The unreadable one is not watched; the chosen one is, in its own scene.
    ASSERT_TRUE(game.press("WatchAgain-3"));
    game.frames(10);
    EXPECT_EQ(game.scene(), "Records");
    ASSERT_TRUE(game.press("WatchAgain-1"));  // slot 4, the single match's log
    ASSERT_TRUE(game.reach("Game-c#", 3));
    game.frames(10);
    Json journal = game.send({{"cmd", "journal"}});
    EXPECT_TRUE(journal["replaying"]);
    EXPECT_EQ(journal["differingTurn"], 0);
}

}  // namespace
