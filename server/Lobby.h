#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Limits.h"
#include "Store.h"
#include "online/Protocol.h"

namespace server {

using Clock = std::chrono::steady_clock;
using ConnId = uint64_t;

// What the referee is asked: play these inputs from the room's start, to the end or to
// `untilTick`, and say how the match stood.
struct RefereeJob {
    game::MatchLog log;
    uint32_t untilTick = 0;
};
struct Verdict {
    bool ok = false;  // the referee played it; otherwise `error` says why not
    std::string error;
    int goals1 = 0, goals2 = 0;
    bool ended = false;
    uint32_t digest = 0, tick = 0;
};

// Where the lobby's decisions go: the connections, the referee, the log.
class LobbyIo {
  public:
    virtual ~LobbyIo() = default;
    virtual void send(ConnId to, std::string text) = 0;
    virtual void close(ConnId who) = 0;
    virtual void referee(RefereeJob job, std::function<void(Verdict)> done) = 0;
    virtual void log(const std::string& line) = 0;
};

struct LobbyRules {
    std::chrono::milliseconds turnGrace{1500};  // past a bar's end, for the network
    std::chrono::seconds awayLimit{60};         // to come back before the other side wins
    std::chrono::seconds idleLimit{45};         // a connection that says nothing closes
    std::chrono::minutes openRoomLife{15};      // a room no friend joined
    std::chrono::seconds endWait{20};           // for the other side's end once one has ended
    // Messages a second, and the burst: a game coming back reports the turns it plays again
    // in a rush.
    Rate perConnection{30, 240};
    Rate perAddressRooms{10.0 / 60, 10};  // rooms made a second, and the burst
    Rate perAddressJoins{20.0 / 60, 20};  // joins tried a second, and the burst
};

// The rooms, the players in them and each match's turns: every message a game sends lands
// here, is checked, and is answered, relayed or refused. Nothing here touches a socket or a
// clock of its own, so the rules run the same under a test as behind the server.
class Lobby {
  public:
    Lobby(LobbyIo& io, Store& store, LobbyRules rules = {});

    void opened(ConnId conn, const std::string& address, Clock::time_point now);
    void received(ConnId conn, std::string_view text, Clock::time_point now);
    void closed(ConnId conn, Clock::time_point now);
    // Turn deadlines, the waits for a side gone away, idle connections: a few times a second.
    void tick(Clock::time_point now);
    // Rooms that were playing when the server stopped, from the store: their players have
    // the usual wait to come back.
    void resume(Clock::time_point now);

    size_t roomCount() const { return rooms_.size(); }
    size_t connectionCount() const { return conns_.size(); }

  private:
    enum class RoomState { Open, Playing, Refereeing, Over };
    struct Seat {
        std::string player, name;
        online::SideChoice side;
        ConnId conn = 0;
        std::optional<Clock::time_point> awaySince;
        int waitingShown = -1;  // the seconds last told to the other side
        std::optional<online::EndReport> end;
    };
    struct Turn {
        int number = 0;
        int actor = 0;
        uint32_t startTick = 0, bar = 0;
        bool resolved = true;
        std::optional<Clock::time_point> deadline;  // none while its side is away
    };
    struct Room {
        std::string code;
        RoomState state = RoomState::Open;
        online::RoomSettings settings;
        uint32_t seed = 0;
        std::array<Seat, 2> seats;
        std::vector<online::Input> inputs;
        Turn turn;
        uint32_t lastTick = 0;  // the furthest tick a side reported
        std::map<int, std::array<std::optional<uint32_t>, 2>> digests;  // until both are in
        Clock::time_point made;
        std::optional<Clock::time_point> firstEnd;
    };
    struct Conn {
        std::string address;
        std::string player;  // empty until it says hello
        TokenBucket messages;
        Clock::time_point lastHeard;
        int refused = 0;  // in a row
    };

    void hello(ConnId, Conn&, const online::Hello&, Clock::time_point now);
    void create(ConnId, Conn&, const online::Create&, Clock::time_point now);
    void join(ConnId, Conn&, const online::Join&, Clock::time_point now);
    void turnReport(Room&, int side, const online::TurnReport&, Clock::time_point now);
    void flick(ConnId, Room&, int side, const online::FlickSent&, Clock::time_point now);
    void endReport(Room&, int side, const online::EndReport&, Clock::time_point now);
    void leave(Room&, int side);
    // Before a new room: the player's last one left (false, refused, while it plays).
    bool leaveRoomBehind(ConnId, const std::string& player);

    void startTurn(Room&, const online::TurnReport&, Clock::time_point now);
    void pass(Room&);
    void relay(Room&, const online::Input&);
    void sendStart(Room&, int side);
    void tickRoom(Room&, Clock::time_point now);
    // The match is over: the referee plays its inputs and the result is told and kept.
    void decide(Room&, std::string reason, int forfeitWinner);
    void finish(const std::string& code, const std::string& reason, int forfeitWinner,
                const Verdict& v);

    void refuse(ConnId, const std::string& code, const std::string& message);
    void send(ConnId, const online::ServerMessage&);
    void sendToRoom(const Room&, const online::ServerMessage&);
    Room* roomOf(const std::string& player, int* side = nullptr);
    std::string newCode();
    void save(const Room&);
    TokenBucket& addressBucket(std::map<std::string, TokenBucket>&, const std::string& address,
                               Rate rate, Clock::time_point now);

    LobbyIo& io_;
    Store& store_;
    LobbyRules rules_;
    std::unordered_map<ConnId, Conn> conns_;
    std::unordered_map<std::string, ConnId> online_;       // player -> connection
    std::unordered_map<std::string, Room> rooms_;          // code -> room
    std::unordered_map<std::string, std::string> roomOf_;  // player -> code
    std::map<std::string, TokenBucket> roomsByAddress_, joinsByAddress_;
    size_t logLines_ = 0;
};

}  // namespace server
