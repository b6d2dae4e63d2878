/*
 * Drives the lobby through its public calls alone, with no sockets, no real referee and no
 * waiting. Each message is written to its wire text and handed to the lobby with the test's own
 * time; what the lobby answers is caught in the fake io and parsed back for the checks. Most tests
 * begin from a match already under way, then move the clock, close a connection or report an end.
 * The store is a real one in memory, so what is kept can be read back. The last test leaves the
 * lobby out and damages rows in a store on disk.
 */
#include <gtest/gtest.h>

#include <map>

#include <sqlite3.h>

#include "Lobby.h"
#include "support/TempDir.h"

namespace {

using namespace server;
using namespace online;
using namespace std::chrono_literals;

// The lobby's world in a test: what it sent to each connection, a referee that answers at
// once with the score asked of it, and a clock moved by hand.
struct FakeIo : LobbyIo {
    std::map<ConnId, std::vector<std::string>> sent;
    std::vector<ConnId> closedConns;
    std::vector<RefereeJob> jobs;
    // The 2-1, the digest and the 10800 are the same values the tests' EndReports carry. A
    // verified result depends on that agreement, so change them together.
    Verdict verdict{true, "", 2, 1, true, 0xabcdef01, 10800};
    std::vector<std::string> lines;
    void send(ConnId to, std::string text) override { sent[to].push_back(std::move(text)); }
    void close(ConnId who) override { closedConns.push_back(who); }
    bool holdVerdicts = false;  // the referee answers later, when `later` are called
    std::vector<std::function<void()>> later;
    // Unless held, the verdict comes back before this call returns, so the lobby is entered again
    // from inside its own call. A held answer reads `verdict` when it is run, not when it was
    // asked for.
    void referee(RefereeJob job, std::function<void(Verdict)> done) override {
        jobs.push_back(job);
        if (holdVerdicts)
            later.push_back([this, done] { done(verdict); });
        else
            done(verdict);
    }
    void log(const std::string& line) override { lines.push_back(line); }
    // The last message of kind `t` a connection got.
    std::optional<ServerMessage> last(ConnId c, const std::string& t) {
        // Searched from the newest back, in the raw text, so the match depends on the writer
        // putting no space after the colon. A connection that was sent nothing gives nullopt.
        for (auto it = sent[c].rbegin(); it != sent[c].rend(); ++it)
            if (it->find("\"t\":\"" + t + "\"") != std::string::npos)
                return parseServer(*it).message;
        return std::nullopt;
    }
    int count(ConnId c, const std::string& t) {
        int n = 0;
        for (const auto& m : sent[c]) n += m.find("\"t\":\"" + t + "\"") != std::string::npos;
        return n;
    }
};

class LobbyTest : public ::testing::Test {
  protected:
    // The order matters: the lobby is built on io and the store, so both must be declared before
    // it and outlive it.
    FakeIo io;
    Store store{":memory:"};
    Lobby lobby{io, store};
    Clock::time_point now = Clock::time_point(1000s);
    static constexpr ConnId ann = 1, bob = 2;

    // Goes through write(), so every message said here also passes the lobby's own parser.
    void say(ConnId c, const ClientMessage& m) { lobby.received(c, write(m), now); }
    // The newest error stays the answer until another replaces it. A check proves a fresh refusal
    // only if the code before it was a different one, or there was none.
    std::string errorOf(ConnId c) {
        auto e = io.last(c, "error");
        return e ? std::get<Error>(*e).code : "";
    }
    // Ann makes a room, Bob joins it; turn 1 (Ann's) begins at tick 10 with a 5-s bar.
    void startMatch() {
        lobby.opened(ann, "10.0.0.1", now);
        lobby.opened(bob, "10.0.0.2", now);
        say(ann, Hello{"Ann", "", ""});
        say(bob, Hello{"Bob", "", ""});
        say(ann, Create{0, 1, {3, 1}});
        auto room = io.last(ann, "room");
        ASSERT_TRUE(room);
        say(bob, Join{std::get<RoomMade>(*room).code, {5, 2}});
        ASSERT_TRUE(io.last(ann, "start"));
        ASSERT_TRUE(io.last(bob, "start"));
        turn(1, 10, 1);
    }
    // Both games report the same turn, as two games in step would. The digests are equal unless a
    // test gives different ones, which is how it makes the two part.
    void turn(int n, uint32_t tick, int side, uint32_t digestAnn = 7, uint32_t digestBob = 7) {
        say(ann, TurnReport{n, tick, side, 300, digestAnn});
        say(bob, TurnReport{n, tick, side, 300, digestBob});
    }
};

TEST_F(LobbyTest, RelaysTheFlickOfTheSideOnTheClockOnlyOnce) {
    startMatch();
    say(bob, FlickSent{1, 20, 0, 100, 100, 5});
    EXPECT_EQ(errorOf(bob), "not-your-turn");  // the other side's turn
    say(ann, FlickSent{2, 20, 0, 100, 100, 5});
    EXPECT_EQ(errorOf(ann), "not-your-turn");  // a turn not yet begun
    say(ann, FlickSent{1, 9, 0, 100, 100, 5});
    EXPECT_EQ(errorOf(ann), "bad-flick");  // before its turn
    // The tick is past 10, the turn is the current one and the side is right, so this one is
    // taken. It goes to both connections, the sender's too, and the server adds the side, which
    // the message itself does not carry.
    say(ann, FlickSent{1, 20, 4, -100, 100, 5});
    for (ConnId c : {ann, bob}) {
        auto f = io.last(c, "flick");
        ASSERT_TRUE(f);
        EXPECT_EQ(std::get<Input>(*f), (Input{Input::Kind::Flick, 1, 20, 1, 4, -100, 100, 5}));
    }
    say(ann, FlickSent{1, 21, 0, 1, 1, 1});
    EXPECT_EQ(errorOf(ann), "not-your-turn");  // once a turn
    EXPECT_EQ(io.count(bob, "flick"), 1);
}

TEST_F(LobbyTest, TheServersClockPassesATurnAndRefusesALateFlick) {
    startMatch();
    now += 5s + 1400ms;  // the bar and most of the grace
    lobby.tick(now);
    EXPECT_FALSE(io.last(bob, "passed"));
    // 6.4 s after the turn began nothing has passed; at 6.6 s it has. The two checks hold the
    // limit between those times.
    now += 200ms;
    lobby.tick(now);
    ASSERT_TRUE(io.last(bob, "passed"));
    EXPECT_EQ(std::get<Input>(*io.last(ann, "passed")).turn, 1);
    // Tick 300 still lies inside the bar, which runs from 10 to 310, so the tick alone would not
    // refuse it. The turn is over because the server's clock said so.
    say(ann, FlickSent{1, 300, 0, 1, 1, 1});
    EXPECT_EQ(errorOf(ann), "not-your-turn");
}

TEST_F(LobbyTest, DigestsThatDifferEndTheMatchForTheReferee) {
    startMatch();
    say(ann, FlickSent{1, 20, 0, 100, 100, 5});
    // Turn 2 is side 2's, and the digests 11 and 12 disagree about the state it begins from.
    turn(2, 200, 2, 11, 12);
    ASSERT_TRUE(io.last(ann, "desync"));
    auto r = io.last(bob, "result");
    ASSERT_TRUE(r);
    EXPECT_EQ(std::get<Result>(*r).reason, "desync");
    EXPECT_EQ(std::get<Result>(*r).winner, 1);  // the referee's 2-1
    EXPECT_FALSE(std::get<Result>(*r).verified);
    ASSERT_EQ(io.jobs.size(), 1u);
    // The referee is given the log with the one flick the lobby accepted, so it can decide without
    // trusting either game.
    EXPECT_EQ(io.jobs[0].log.events.size(), 1u);
}

TEST_F(LobbyTest, BothEndsAgreeingWithTheRefereeAreAVerifiedResultKeptOnce) {
    startMatch();
    say(ann, FlickSent{1, 20, 0, 100, 100, 5});
    say(ann, EndReport{10800, 0xabcdef01, 2, 1});
    // One report settles nothing; the result waits for the other side's.
    EXPECT_FALSE(io.last(ann, "result"));
    say(bob, EndReport{10800, 0xabcdef01, 2, 1});
    auto r = io.last(ann, "result");
    ASSERT_TRUE(r);
    EXPECT_TRUE(std::get<Result>(*r).verified);
    auto code = std::get<RoomMade>(*io.last(ann, "room")).code;
    auto kept = store.result(code);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->goals1, 2);
    EXPECT_TRUE(kept->verified);
    // A finished room is no longer listed as playing, so a restart would not resume it.
    EXPECT_TRUE(store.playingRooms().empty());
}

TEST_F(LobbyTest, ARoomMadeWhileTheRefereeDecidesTheLastKeepsBoth) {
    startMatch();
    io.holdVerdicts = true;
    say(ann, EndReport{10800, 0xabcdef01, 2, 1});
    say(bob, EndReport{10800, 0xabcdef01, 2, 1});
    // Read before the next Create, since last() would then find the new room's code instead.
    std::string first = std::get<RoomMade>(*io.last(ann, "room")).code;
    say(ann, Create{0, 0, {1, 1}});  // straight on to the next match
    std::string next = std::get<RoomMade>(*io.last(ann, "room")).code;
    ASSERT_NE(next, first);
    // The verdict arrives when Ann already belongs to another room, so it has to be applied to the
    // room it was asked for and not to the one she is in now.
    for (auto& answer : io.later) answer();
    EXPECT_TRUE(store.result(first));  // the last match's result is kept
    say(bob, Join{next, {2, 2}});      // and the new room still waits for a friend
    EXPECT_TRUE(io.last(bob, "start"));
}

TEST_F(LobbyTest, AGameGoneAwayHasItsWaitThenTheOtherSideWins) {
    startMatch();
    lobby.closed(bob, now);
    now += 3s;
    lobby.tick(now);
    auto w = io.last(ann, "waiting");
    ASSERT_TRUE(w);
    EXPECT_EQ(std::get<Waiting>(*w).name, "Bob");
    // 3 s of a 60-s wait are gone.
    EXPECT_EQ(std::get<Waiting>(*w).seconds, 57);
    now += 30s;
    say(ann, Ping{});  // Ann stays
    // 3 + 30 + 28 = 61 s since Bob left, just past the wait.
    now += 28s;
    lobby.tick(now);
    auto r = io.last(ann, "result");
    ASSERT_TRUE(r);
    EXPECT_EQ(std::get<Result>(*r).winner, 1);
    EXPECT_EQ(std::get<Result>(*r).reason, "gone");
}

TEST_F(LobbyTest, AGameThatComesBackGetsEveryInputAgain) {
    startMatch();
    say(ann, FlickSent{1, 20, 0, 100, 100, 5});
    std::string token;
    // The token is sent only in the first welcome, so it is picked out of what Bob's old
    // connection received.
    for (const auto& m : io.sent[bob])
        if (auto p = parseServer(m).message; p && std::holds_alternative<Welcome>(*p))
            token = std::get<Welcome>(*p).token;
    std::string id = std::get<Welcome>(*io.last(bob, "welcome")).id;
    lobby.closed(bob, now);
    now += 5s;
    // A new connection has a new id; only the player's id and token tie it to Bob's seat.
    const ConnId again = 3;
    lobby.opened(again, "10.0.0.2", now);
    say(again, Hello{"Bob", id, token});
    auto w = io.last(again, "welcome");
    ASSERT_TRUE(w);
    EXPECT_EQ(std::get<Welcome>(*w).id, id);
    EXPECT_TRUE(std::get<Welcome>(*w).token.empty());  // the same player: no new token
    auto s = io.last(again, "start");
    ASSERT_TRUE(s);
    EXPECT_EQ(std::get<Start>(*s).side, 2);
    // Ann's flick, sent before the cut, comes with the start so that the returning game can play
    // up to the present.
    EXPECT_EQ(std::get<Start>(*s).inputs.size(), 1u);
    EXPECT_TRUE(io.last(ann, "back"));
}

TEST_F(LobbyTest, AWrongTokenIsANewPlayerAndNoTokenIsKeptInTheClear) {
    lobby.opened(ann, "10.0.0.1", now);
    say(ann, Hello{"Ann", "", ""});
    auto w = std::get<Welcome>(*io.last(ann, "welcome"));
    auto kept = store.player(w.id);
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->tokenHash, w.token);
    EXPECT_EQ(kept->tokenHash.size(), 64u);
    lobby.opened(bob, "10.0.0.2", now);
    // Ann's real id with a token that is not hers gives a new player, not an error and not her
    // seat.
    say(bob, Hello{"Mallory", w.id, "00000000000000000000000000000000"});
    EXPECT_NE(std::get<Welcome>(*io.last(bob, "welcome")).id, w.id);
}

TEST_F(LobbyTest, NothingButHelloBeforeHelloAndNoActingInAnotherRoom) {
    lobby.opened(ann, "10.0.0.1", now);
    say(ann, Create{0, 0, {0, 0}});
    EXPECT_EQ(errorOf(ann), "say-hello");
    say(ann, Hello{"Ann", "", ""});
    say(ann, FlickSent{1, 20, 0, 1, 1, 1});
    EXPECT_EQ(errorOf(ann), "no-match");
    say(ann, Join{"ACDEFH", {0, 0}});
    EXPECT_EQ(errorOf(ann), "no-room");
}

TEST_F(LobbyTest, AFloodIsRefusedThenClosed) {
    lobby.opened(ann, "10.0.0.1", now);
    say(ann, Hello{"Ann", "", ""});
    // All 400 come at the same moment of the test's clock, so no time passes between them that
    // could count in the sender's favour.
    for (int i = 0; i < 400; ++i) lobby.received(ann, R"({"t":"ping"})", now);
    EXPECT_EQ(errorOf(ann), "slow-down");
    EXPECT_FALSE(io.closedConns.empty());
}

TEST_F(LobbyTest, RoomsPlayingWhenTheServerStoppedResume) {
    startMatch();
    say(ann, FlickSent{1, 20, 0, 100, 100, 5});
    // A second lobby on the same store stands for the restarted server. It has its own io and no
    // connections, so the room it counts can only have come from what the first lobby saved.
    FakeIo io2;
    Lobby again{io2, store};
    again.resume(now);
    EXPECT_EQ(again.roomCount(), 1u);
}

// A row the server did not write whole (its settings or its inputs not numbers) is left where
// it is: the others resume, and nothing crashes.
TEST(StoreRooms, ARowNotWrittenWholeIsLeftAndTheOthersResume) {
    // On disk, not in memory, because the rows are damaged through a second SQLite connection that
    // must see the same data. The inner scope closes the store before that happens.
    testing_support::TempDir dir("store-rows");
    std::string path = (dir / "server.sqlite").string();
    {
        Store store(path);
        store.saveRoom({"ACDEFH", {}, 1, {"a", "b"}, {"A", "B"}, {}});
        store.saveRoom({"HJKMNP", {}, 2, {"c", "d"}, {"C", "D"}, {}});
        store.saveRoom({"RTWXYA", {}, 3, {"e", "f"}, {"E", "F"}, {}});
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "UPDATE rooms SET settings = '[\"x\",1,2,3,4,5]' WHERE code = 'ACDEFH';"
                 "UPDATE rooms SET inputs = '[[1,\"two\",3,4,5,6,7,8]]' WHERE code = 'HJKMNP'",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    Store store(path);
    auto rooms = store.playingRooms();
    // Of three rows, ACDEFH is dropped for its settings, HJKMNP stays without its unreadable
    // input, and RTWXYA is untouched.
    ASSERT_EQ(rooms.size(), 2u);  // the bad settings' room left
    for (const auto& r : rooms) EXPECT_TRUE(r.inputs.empty()) << r.code;  // the bad input left
}

}  // namespace
