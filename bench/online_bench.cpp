// The game server under load, on 127.0.0.1: the server as its own process (pinned to the
// cores given, two by default), and bots that play rooms through it at a turn a second: each
// side reports each turn's start, the side on the clock flicks, and the relay time is from
// the flick's send to its arrival at the other side. Reports p50/p99 of the relay, the
// server's memory per room (its resident size with the rooms playing, less before them) and
// the bytes on the wire of a match of 43 turns (a 180-s match's, as the bots send it, frames
// included). A second benchmark feeds the referees' pool real matches' logs and reports the
// matches it decides a second.
//
//   online_bench [--benchmark_filter=...]   TF_BENCH_ROOMS (1000), TF_BENCH_CORES ("0,1")
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Referee.h"
#include "online/Protocol.h"

extern char** environ;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}

// The server, started under taskset on its cores, its port read from its first line.
struct ServerProcess {
    pid_t pid = -1;
    int port = 0;
    explicit ServerProcess(const std::string& data) {
        int out[2];
        if (pipe(out) != 0) return;
        std::string cores = std::getenv("TF_BENCH_CORES") ? std::getenv("TF_BENCH_CORES") : "0,1";
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::vector<std::string> args = {
            "taskset", "-c",     cores, TF_SERVER_EXECUTABLE, "--host", "127.0.0.1", "--port",
            "0",       "--data", data,  "--rooms-per-minute", "100000"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawnp(&pid, "taskset", &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256] = {};
        if (f && fgets(line, sizeof line, f))
            if (const char* at = std::strstr(line, "127.0.0.1:")) port = std::atoi(at + 10);
        if (f) fclose(f);
    }
    ~ServerProcess() {
        if (pid > 0) kill(pid, SIGTERM), waitpid(pid, nullptr, 0);
    }
    long residentKb() const {
        std::ifstream in("/proc/" + std::to_string(pid) + "/status");
        std::string key;
        long kb = 0;
        while (in >> key)
            if (key == "VmRSS:") return in >> kb, kb;
        return 0;
    }
};

// One side of a room: a WebSocket, what it sent and got.
struct Bot : std::enable_shared_from_this<Bot> {
    explicit Bot(asio::io_context& io) : ws(io) {}
    websocket::stream<tcp::socket> ws;
    beast::flat_buffer in;
    std::deque<std::string> out;
    std::function<void(const Json&)> onMessage;
    size_t bytes = 0;  // both ways, each frame's header included

    void send(const Json& j) {
        out.push_back(j.dump());
        bytes += out.back().size() + (out.back().size() < 126 ? 6 : 8);  // a client's frame
        if (out.size() == 1) write();
    }
    void write() {
        ws.async_write(asio::buffer(out.front()),
                       [self = shared_from_this()](beast::error_code ec, size_t) {
                           if (ec) return;
                           self->out.pop_front();
                           if (!self->out.empty()) self->write();
                       });
    }
    void read() {
        ws.async_read(in, [self = shared_from_this()](beast::error_code ec, size_t n) {
            if (ec) return;
            self->bytes += n + (n < 126 ? 2 : 4);
            Json j = Json::parse(beast::buffers_to_string(self->in.data()), nullptr, false);
            self->in.consume(self->in.size());
            if (self->onMessage) self->onMessage(j);
            self->read();
        });
    }
};

// A room of two bots playing `turns` turns, one every `pace`.
struct Room : std::enable_shared_from_this<Room> {
    Room(asio::io_context& io, int turns, std::chrono::milliseconds pace)
        : a(std::make_shared<Bot>(io)),
          b(std::make_shared<Bot>(io)),
          timer(io),
          turns(turns),
          pace(pace) {}
    std::shared_ptr<Bot> a, b;
    asio::steady_timer timer;
    int turns, turn = 0;
    std::chrono::milliseconds pace;
    Clock::time_point sentAt;
    std::vector<double>* relays = nullptr;
    bool done = false;

    void playTurn() {
        if (++turn > turns) {
            done = true;
            return;
        }
        uint32_t tick = static_cast<uint32_t>(turn * 250);
        int side = turn % 2 ? 1 : 2;
        Json report = {{"t", "turn"},  {"turn", turn}, {"tick", tick},
                       {"side", side}, {"bar", 300},   {"digest", "0badcafe"}};
        a->send(report);
        b->send(report);
        auto actor = side == 1 ? a : b;
        sentAt = Clock::now();
        actor->send({{"t", "flick"},
                     {"turn", turn},
                     {"tick", tick + 40},
                     {"disc", turn % 5},
                     {"dx", -2100},
                     {"dy", 700},
                     {"held", 20}});
    }
    // The other side got the flick: the relay's time; the next turn after the pace.
    void relayed(int side) {
        int actor = turn % 2 ? 1 : 2;
        if (side == actor) return;
        relays->push_back(std::chrono::duration<double, std::milli>(Clock::now() - sentAt).count());
        timer.expires_after(pace);
        timer.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->playTurn();
        });
    }
};

void connect(Bot& bot, int port) {
    bot.ws.next_layer().connect(
        {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    bot.ws.next_layer().set_option(tcp::no_delay(true));
    bot.ws.handshake("127.0.0.1", online::playPath);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void BM_RoomsPlayingAtOnce(benchmark::State& state) {
    const int rooms = envInt("TF_BENCH_ROOMS", 1000);
    rlimit files{};  // two connections a room, here and in the server
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    const int turns = 43;
    for (auto _ : state) {
        auto data = std::filesystem::temp_directory_path() /
                    ("tf-online-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        ServerProcess server(data.string());
        if (!server.port) {
            state.SkipWithError("the server did not start");
            return;
        }
        long before = server.residentKb();
        asio::io_context io;
        std::vector<double> relays;
        std::vector<std::shared_ptr<Room>> all;
        int started = 0;
        for (int r = 0; r < rooms; ++r) {
            auto room = std::make_shared<Room>(io, turns, std::chrono::milliseconds(1000));
            room->relays = &relays;
            connect(*room->a, server.port);
            connect(*room->b, server.port);
            // Hello, a room, the friend joins; the turns begin at the start, at a random
            // moment within the pace so that the rooms do not beat together.
            room->a->onMessage = [room, &started](const Json& j) {
                std::string t = j.value("t", "");
                if (t == "welcome")
                    room->a->send({{"t", "create"},
                                   {"time", 0},
                                   {"field", 0},
                                   {"team", 1},
                                   {"formation", 0}});
                if (t == "room") {
                    room->b->send(
                        {{"t", "join"}, {"code", j["code"]}, {"team", 2}, {"formation", 0}});
                }
                if (t == "start") {
                    ++started;
                    room->timer.expires_after(std::chrono::milliseconds(started * 7 % 1000));
                    room->timer.async_wait([room](beast::error_code ec) {
                        if (!ec) room->playTurn();
                    });
                }
                if (t == "flick") room->relayed(1);
            };
            room->b->onMessage = [room](const Json& j) {
                if (j.value("t", "") == "flick") room->relayed(2);
            };
            room->a->read();
            room->b->read();
            room->a->send({{"t", "hello"}, {"v", 1}, {"name", "Ann"}});
            room->b->send({{"t", "hello"}, {"v", 1}, {"name", "Bob"}});
            all.push_back(room);
        }
        long during = 0;
        auto deadline = Clock::now() + std::chrono::seconds(turns + 60);
        auto measuredAt = Clock::now() + std::chrono::seconds(turns / 2);
        while (Clock::now() < deadline) {
            io.run_for(std::chrono::milliseconds(50));
            if (!during && Clock::now() > measuredAt) during = server.residentKb();
            if (std::all_of(all.begin(), all.end(), [](auto& r) { return r->done; })) break;
        }
        size_t matchBytes = all.empty() ? 0 : all[0]->a->bytes + all[0]->b->bytes;
        state.counters["rooms"] = rooms;
        state.counters["relays"] = static_cast<double>(relays.size());
        state.counters["relay_p50_ms"] = percentile(relays, 0.5);
        state.counters["relay_p99_ms"] = percentile(relays, 0.99);
        state.counters["memory_per_room_KB"] = static_cast<double>(during - before) / rooms;
        state.counters["match_bytes_on_wire"] = static_cast<double>(matchBytes);
        for (auto& r : all) {
            beast::error_code ec;
            r->a->ws.next_layer().close(ec);
            r->b->ws.next_layer().close(ec);
        }
        std::filesystem::remove_all(data);
    }
}
BENCHMARK(BM_RoomsPlayingAtOnce)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The referees: real matches' logs (the flicks of a seeded match between two players, as an
// online room keeps them) through the pool of two game processes.
void BM_RefereePool(benchmark::State& state) {
    std::ifstream in(std::string(TF_TRANSCRIPTS) + "/twoPlayers.tflog", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    game::ReadLog read = game::decode(bytes);
    if (!read.log) {
        state.SkipWithError("no recorded match");
        return;
    }
    std::vector<online::Input> inputs;
    int turn = 0;
    for (const auto& e : read.log->events) {
        if (e.kind == game::MatchLog::Kind::Turn) ++turn;
        if (e.kind == game::MatchLog::Kind::Flick)
            inputs.push_back({online::Input::Kind::Flick, turn, e.tick, e.side, e.disc, e.dragX,
                              e.dragY, e.heldTicks});
    }
    const int matches = 20;
    for (auto _ : state) {
        asio::io_context io;
        server::RefereePool pool(io, TF_EXECUTABLE, 2, [](const std::string&) {});
        int decided = 0;
        auto start = Clock::now();
        for (int m = 0; m < matches; ++m) {
            server::RefereeJob job;
            job.log = online::refereeLog({0, 1, {{{3, 1}, {5, 2}}}}, static_cast<uint32_t>(m),
                                         {"A", "B"}, inputs);
            pool.submit(job, [&](server::Verdict v) { decided += v.ok; });
        }
        while (decided < matches && Clock::now() - start < std::chrono::seconds(120))
            io.run_for(std::chrono::milliseconds(20));
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["matches"] = decided;
        state.counters["matches_per_second"] = decided / seconds;
    }
}
BENCHMARK(BM_RefereePool)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
