// Two games play online through the real server on 127.0.0.1, each driven as a child
// process, their sides played by the game's bot; the faults are a link cut, a game that never
// comes back, the server stopped and started again, and a stranger's bad messages.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "shell/MatchJournal.h"
#include "shell/MatchLog.h"
#include "support/ChildDriver.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testing_support::ChildDriver;
using testing_support::TempDir;

// The server as a child process on a port of its own choosing (or the one given), its data
// in `data`, its referees the game.
class ServerProcess {
  public:
    // Returns only once the server has printed its first line, from which the port is read. Port 0
    // lets the system choose, so tests do not collide. If the server never starts or prints no
    // address, port() stays 0.
    ServerProcess(const std::string& data, int port = 0, int awaySeconds = 60) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The child's standard output becomes the pipe, which is how the parent learns the
            // port.
            dup2(out[1], 1);
            close(out[0]);
            std::string p = std::to_string(port), away = std::to_string(awaySeconds);
            execl(TF_SERVER_EXECUTABLE, TF_SERVER_EXECUTABLE, "--host", "127.0.0.1", "--port",
                  p.c_str(), "--data", data.c_str(), "--game", TF_EXECUTABLE, "--away-seconds",
                  away.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves at once, without running the test
            // process's exit handlers or flushing its copied buffers a second time.
            _exit(127);
        }
        // The parent must let go of its write end. Otherwise, if the child died before printing,
        // fgets would wait for ever instead of seeing the end of the pipe.
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256] = {};
        if (f && fgets(line, sizeof line, f)) {
            std::string s = line;
            size_t colon = s.find("127.0.0.1:");
            if (colon != std::string::npos) port_ = std::atoi(s.c_str() + colon + 10);
        }
        if (f) fclose(f);
    }
    ~ServerProcess() { stop(); }
    // Waits for the process to be gone, so its port and data can be taken by the next one. Setting
    // pid_ to -1 makes a second call, such as the destructor's, do nothing.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    int port() const { return port_; }
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/play"; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// A game in drive mode, its store in memory, with a name.
class Game {
  public:
    // With no prefs path the saves end with the process; a path lets a later Game carry on as the
    // same player.
    explicit Game(const std::string& name, const std::string& prefs = "")
        : child_(TF_EXECUTABLE, {"--drive", "--headless", "--prefs", prefs}) {
        ask({{"cmd", "prefs_set"}, {"key", "ProfileName"}, {"string", name}});
    }
    Json ask(const Json& command) {
        // One command is one line and has one line of answer, so commands and answers must stay
        // paired. Text that is not JSON gives a discarded value and not an exception.
        child_.send(command.dump());
        std::string line;
        if (!child_.readLine(line)) return {{"ok", false}, {"error", "the game ended"}};
        return Json::parse(line, nullptr, false);
    }
    // Sending and answering are apart so that two games can play at once. With ask() the test
    // would wait for Ann's answer while Ann waited for a Bob who had not been told to play.
    void send(const Json& command) { child_.send(command.dump()); }
    Json answer() {
        std::string line;
        if (!child_.readLine(line)) return {{"ok", false}, {"error", "the game ended"}};
        return Json::parse(line, nullptr, false);
    }

  private:
    ChildDriver child_;
};

Json create(const std::string& url) {
    return {{"cmd", "online"}, {"action", "create"}, {"server", url}, {"time", 0},
            {"field", 1},      {"team", 3},          {"formation", 1}};
}
Json join(const std::string& url, const std::string& code) {
    return {{"cmd", "online"}, {"action", "join"}, {"server", url},
            {"code", code},    {"team", 5},        {"formation", 2}};
}
// With untilTurn the game answers when that turn is reached; at 0 the key is left out and it plays
// to the result.
Json play(int untilTurn = 0, double timeout = 120) {
    Json j = {{"cmd", "online"}, {"action", "play"}, {"bot", true}, {"timeout", timeout}};
    if (untilTurn) j["untilTurn"] = untilTurn;
    return j;
}

// Ann makes a room on `url` and Bob joins it; the match has begun on both.
void meet(Game& ann, Game& bob, const std::string& url) {
    // The room must be made first: its answer holds the code Bob joins with.
    Json room = ann.ask(create(url));
    ASSERT_TRUE(room["ok"]) << room.dump();
    Json joined = bob.ask(join(url, room["online"]["code"]));
    ASSERT_TRUE(joined["ok"]) << joined.dump();
}

// Where two games' logs part, for a failure's message.
std::string parting(Game& ann, Game& bob) {
    auto events = [](Game& g) {
        Json j = g.ask({{"cmd", "journal"}});
        // A log that is missing or does not decode counts as no events, so the comparison still
        // runs and shows "none" on that side.
        auto bytes = game::fromBase64(j.value("log", ""));
        game::ReadLog read = game::decode(bytes ? *bytes : "");
        return read.log ? read.log->events : std::vector<game::MatchLog::Event>{};
    };
    auto a = events(ann), b = events(bob);
    // Runs to the longer log's length, so an event only one game has is also a parting.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || !(a[i] == b[i])) {
            std::string out = "the logs part at event " + std::to_string(i) + ":";
            // Up to four events before the parting are shown for context: a parting at 10 prints 6
            // to 10, one at 2 prints 0 to 2.
            for (size_t k = i > 4 ? i - 4 : 0; k <= i; ++k)
                out += "\n  " + (k < a.size() ? game::describe(a[k]) : "none") + " | " +
                       (k < b.size() ? game::describe(b[k]) : "none");
            return out;
        }
    return "the logs agree";
}

// Both play to the result; it is the same on both and the server checked it.
void playToTheEnd(Game& ann, Game& bob, bool verified = true) {
    // Both commands go out before either answer is read; the match needs both games running.
    ann.send(play());
    bob.send(play());
    Json a = ann.answer(), b = bob.answer();
    // Done before the ASSERTs, which would return first and lose the comparison of the logs.
    if (a["online"]["finalDigest"] != b["online"]["finalDigest"])
        ADD_FAILURE() << parting(ann, bob);
    ASSERT_TRUE(a["ok"]) << a.dump();
    ASSERT_TRUE(b["ok"]) << b.dump();
    EXPECT_EQ(a["online"]["finalDigest"], b["online"]["finalDigest"]);
    EXPECT_EQ(a["online"]["result"], b["online"]["result"]);
    EXPECT_EQ(a["online"]["result"]["verified"], verified) << a.dump();
    EXPECT_EQ(a["online"]["result"]["reason"], "played");
    EXPECT_EQ(a["online"]["desyncTurn"], 0);
}

TEST(OnlineMatch, TwoGamesPlayAWholeMatchAndTheServerAgrees) {
    TempDir dir("online-whole");
    ServerProcess server((dir / "data").string());
    ASSERT_GT(server.port(), 0);
    Game ann("Ann"), bob("Bob");
    meet(ann, bob, server.url());
    playToTheEnd(ann, bob);
    // Each keeps the result as its own, apart from its other records, once the match is
    // left; the match paid no coins and kept nothing else.
    Json result = ann.ask({{"cmd", "online"}, {"action", "status"}})["online"]["result"];
    // Loading the menu leaves the match, and the frames after it give the scene change time to
    // happen before the counts are read.
    for (Game* g : {&ann, &bob}) {
        g->ask({{"cmd", "load"}, {"scene", "Menu-c#"}});
        g->ask({{"cmd", "step"}, {"frames", 5}});
    }
    int winner = result["winner"];
    // A key that was never written counts as 0, so a fresh game needs no setting up.
    auto count = [](Game& g, const char* key) {
        Json j = g.ask({{"cmd", "prefs_get"}, {"key", key}});
        return j.value("exists", false) ? j["int"].get<int>() : 0;
    };
    EXPECT_EQ(count(ann, "OnlineWins"), winner == 1 ? 1 : 0);
    EXPECT_EQ(count(bob, "OnlineWins"), winner == 2 ? 1 : 0);
    // Exactly one of the three counters went up, whichever way the match ended.
    EXPECT_EQ(count(ann, "OnlineLosses") + count(ann, "OnlineDraws") + count(ann, "OnlineWins"), 1);
    EXPECT_EQ(count(ann, "PlayerMoney"), 0);
    EXPECT_EQ(count(bob, "PlayerMoney"), 0);
    EXPECT_EQ(count(ann, "PlayerWins"), 0);
    EXPECT_EQ(count(ann, "MatchLogsWritten"), 0);
}

TEST(OnlineMatch, AGameCutOffMidTurnComesBackAndFinishes) {
    TempDir dir("online-cut");
    ServerProcess server((dir / "data").string());
    Game ann("Ann"), bob("Bob");
    meet(ann, bob, server.url());
    // Both stop at turn 6, so the link is cut with the match well begun and both games idle.
    ann.send(play(6));
    bob.send(play(6));
    ASSERT_TRUE(ann.answer()["ok"]);
    ASSERT_TRUE(bob.answer()["ok"]);
    Json cut = bob.ask({{"cmd", "online"}, {"action", "drop"}});
    EXPECT_FALSE(cut["online"]["connected"]);
    // No command tells Bob to reconnect; he has to find his way back while playing on.
    playToTheEnd(ann, bob);
}

TEST(OnlineMatch, AGameStartedAgainPlaysTheLogToTheTurnAndOn) {
    TempDir dir("online-again");
    ServerProcess server((dir / "data").string());
    // A file, since Bob's second process must read what his first one saved.
    std::string saves = (dir / "bob.db").string();
    Game ann("Ann");
    {
        Game bob("Bob", saves);
        meet(ann, bob, server.url());
        ann.send(play(6));
        bob.send(play(6));
        ASSERT_TRUE(ann.answer()["ok"]);
        ASSERT_TRUE(bob.answer()["ok"]);
    }  // Bob's game ends; his saves keep who he is
    Game bob("Bob", saves);
    // Only the server's address is given, no room code: who Bob is and where he belongs must come
    // from his saves and the server.
    Json back = bob.ask({{"cmd", "online"}, {"action", "resume"}, {"server", server.url()}});
    ASSERT_TRUE(back["ok"]) << back.dump();
    EXPECT_EQ(back["online"]["side"], 2);
    playToTheEnd(ann, bob);
}

TEST(OnlineMatch, AGameThatNeverComesBackLosesAfterTheWait) {
    TempDir dir("online-gone");
    // The wait is cut to 2 s, so the test need not sit through the usual 60.
    ServerProcess server((dir / "data").string(), 0, 2);
    Game ann("Ann");
    {
        Game bob("Bob");
        meet(ann, bob, server.url());
        ann.send(play(4));
        bob.send(play(4));
        ASSERT_TRUE(ann.answer()["ok"]);
        ASSERT_TRUE(bob.answer()["ok"]);
    }  // Bob's game ends
    // Ann plays on alone. Her 30 s are far more than the server's wait, so the result should come
    // from the server and not from her own timeout.
    Json a = ann.ask(play(0, 30));
    ASSERT_TRUE(a["ok"]) << a.dump();
    EXPECT_EQ(a["online"]["result"]["winner"], 1);
    EXPECT_EQ(a["online"]["result"]["reason"], "gone");
}

TEST(OnlineMatch, TheServerStartedAgainResumesItsRooms) {
    TempDir dir("online-restart");
    std::string data = (dir / "data").string();
    auto server = std::make_unique<ServerProcess>(data);
    // Kept because both games go on using the old address; the new server must answer on the same
    // port.
    int port = server->port();
    Game ann("Ann"), bob("Bob");
    meet(ann, bob, server->url());
    ann.send(play(5));
    bob.send(play(5));
    ASSERT_TRUE(ann.answer()["ok"]);
    ASSERT_TRUE(bob.answer()["ok"]);
    // Stopped first on purpose. Assigning straight away would start the new process before the old
    // one ended, with both on the same port and data.
    server.reset();
    server = std::make_unique<ServerProcess>(data, port);
    ASSERT_EQ(server->port(), port);
    playToTheEnd(ann, bob);
}

// A stranger on the same server: what it sends is refused, and the match goes on.
TEST(OnlineMatch, AStrangersBadMessagesAreRefusedAndTheMatchGoesOn) {
    namespace beast = boost::beast;
    namespace websocket = beast::websocket;
    TempDir dir("online-stranger");
    ServerProcess server((dir / "data").string());
    Game ann("Ann"), bob("Bob");
    meet(ann, bob, server.url());
    ann.send(play(3));
    bob.send(play(3));
    ASSERT_TRUE(ann.answer()["ok"]);
    ASSERT_TRUE(bob.answer()["ok"]);

    // Never run: the calls on it are all blocking ones.
    boost::asio::io_context io;
    auto connect = [&] {
        auto ws = std::make_unique<websocket::stream<boost::asio::ip::tcp::socket>>(io);
        boost::asio::ip::tcp::endpoint at(boost::asio::ip::make_address("127.0.0.1"),
                                          static_cast<unsigned short>(server.port()));
        ws->next_layer().connect(at);
        ws->handshake("127.0.0.1", "/play");
        return ws;
    };
    auto reply = [](auto& ws) {
        beast::flat_buffer b;
        ws.read(b);
        return Json::parse(beast::buffers_to_string(b.data()), nullptr, false);
    };
    auto ws = connect();
    // Bytes that are not JSON, a NaN that JSON does not allow, and a well-formed flick from
    // someone who has not said hello. All three go over one connection, so it must also stay open
    // after each refusal.
    const std::string bad[] = {
        "\x01\x02garbage", R"({"t":"flick","dx":NaN})",
        R"({"t":"flick","turn":1,"tick":2,"disc":0,"dx":0,"dy":0,"held":0})"};
    for (const std::string& text : bad) {
        ws->write(boost::asio::buffer(text));
        EXPECT_EQ(reply(*ws)["t"], "error") << text;
    }
    ws->write(boost::asio::buffer(std::string(R"({"t":"hello","v":1,"name":"Eve"})")));
    EXPECT_EQ(reply(*ws)["t"], "welcome");
    ws->write(boost::asio::buffer(
        std::string(R"({"t":"flick","turn":3,"tick":900,"disc":0,"dx":0,"dy":0,"held":0})")));
    EXPECT_EQ(reply(*ws)["code"], "no-match");  // Eve is in no room: she acts in none
    // The answers are left unread; what counts is that the match below still finishes with this
    // going on beside it.
    for (int i = 0; i < 300; ++i) ws->write(boost::asio::buffer(std::string(R"({"t":"ping"})")));
    // A frame of a megabyte closes the connection.
    auto big = connect();
    beast::error_code ec;
    // Takes an error code because the server may close while the megabyte is still being sent,
    // which would otherwise throw. The read after it must then fail, as no answer is due.
    big->write(boost::asio::buffer(std::string(1 << 20, 'x')), ec);
    beast::flat_buffer b;
    big->read(b, ec);
    EXPECT_TRUE(ec);
    playToTheEnd(ann, bob);
}

}  // namespace
