#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/MatchLog.h"

// The online match's protocol, version 1 (docs/online.md): JSON text frames over a WebSocket
// with the subprotocol below, one message a frame, each an object whose "t" names it. The
// game and the server both read with these functions, and both trust nothing they read:
// every message is held to its shape, its types and its ranges before anything acts on it.
namespace online {

inline constexpr int protocolVersion = 1;
inline constexpr const char* subprotocol = "tablefootball.1";
inline constexpr const char* playPath = "/play";
inline constexpr size_t maxMessageBytes = 4096;  // what a game may send
// What the server may send: a start carries every input of a long match.
inline constexpr size_t maxServerMessageBytes = 256 * 1024;

// What a room may ask for: the game's own counts (checked against the game where it is
// built, online/OnlineSession.cpp).
inline constexpr int teamCount = 47;
inline constexpr int formationCount = 5;
inline constexpr int fieldCount = 4;
inline constexpr int matchLengthCount = 3;
inline constexpr int discsPerSide = 5;
inline constexpr int nameLength = 16;  // characters, after cleaning
// A match is at most the longest length plus its goals' pauses; no tick lies past this.
inline constexpr uint32_t lastTick = 60 * 60 * 20;
// A turn's bar, in ticks, as a client may report it.
inline constexpr uint32_t shortestBar = 30, longestBar = 60 * 30;
// A drag, in the log's units (1/1024 pitch unit), either way.
inline constexpr int32_t longestDrag =
    static_cast<int32_t>(game::MatchLog::longestDrag / game::MatchLog::dragUnit);
inline constexpr uint32_t longestHeld = 60 * 60;

// Six letters, none that read alike: no B/8, G/6, I/L/1, O/Q/0, S/5, U/V, Z/2.
inline constexpr std::string_view codeLetters = "ACDEFHJKMNPRTWXY";
inline constexpr size_t codeLength = 6;
bool validRoomCode(std::string_view code);
// A typed code as the room knows it: upper case, spaces and dashes dropped; empty if it is
// not one.
std::string normalRoomCode(std::string_view typed);

// A name as the other player sees it: control characters and invalid UTF-8 dropped, spaces
// joined, at most nameLength characters; "Player" if nothing is left.
std::string cleanName(std::string_view raw);

// One side's choice for the match.
struct SideChoice {
    int team = 0;
    int formation = 0;
};
struct RoomSettings {
    int time = 0;   // an index of the match lengths
    int field = 0;  // an index of the pitches
    std::array<SideChoice, 2> sides{};
    bool operator==(const RoomSettings&) const = default;
};

// A turn's input as the server relays it: a flick, or the turn passed unplayed.
struct Input {
    enum class Kind { Flick, Passed } kind = Kind::Flick;
    int turn = 0;
    uint32_t tick = 0;  // the tick the flick is applied at
    int side = 0;
    int disc = 0;
    int32_t dx = 0, dy = 0;
    uint32_t held = 0;
    bool operator==(const Input&) const = default;
};

// From a game to the server.
struct Hello {
    std::string name, id, token;  // id and token empty on first contact
};
struct Create {
    int time = 0, field = 0;
    SideChoice side;
};
struct Join {
    std::string code;
    SideChoice side;
};
struct TurnReport {
    int turn = 0;
    uint32_t tick = 0;
    int side = 0;  // the side this turn is for
    uint32_t bar = 0;
    uint32_t digest = 0;
};
struct FlickSent {
    int turn = 0;
    uint32_t tick = 0;
    int disc = 0;
    int32_t dx = 0, dy = 0;
    uint32_t held = 0;
};
struct EndReport {
    uint32_t tick = 0, digest = 0;
    int goals1 = 0, goals2 = 0;
};
struct Leave {};
struct Ping {};
using ClientMessage =
    std::variant<Hello, Create, Join, TurnReport, FlickSent, EndReport, Leave, Ping>;

struct ParsedClient {
    std::optional<ClientMessage> message;
    std::string error;  // why it was refused, for the sender and a bounded log line
};
ParsedClient parseClient(std::string_view text);

// From the server to a game.
struct Welcome {
    std::string id, token, name, room;  // token only on first contact; room if one goes on
};
struct RoomMade {
    std::string code;
    int side = 0;
};
struct Start {
    std::string code;
    int side = 0;  // the side this game plays
    uint32_t seed = 0;
    RoomSettings settings;
    std::array<std::string, 2> names;
    std::vector<Input> inputs;  // every input so far: a game that comes back plays them again
};
struct Waiting {
    std::string name;
    int seconds = 0;
};
struct Back {
    std::string name;
};
struct Desync {
    int turn = 0;
};
struct Result {
    int goals1 = 0, goals2 = 0;
    int winner = 0;      // 1, 2, or 0 for a draw
    std::string reason;  // "played", "left", "gone", "desync"
    bool verified = false;
};
struct Error {
    std::string code, message;
};
struct Pong {};
using ServerMessage =
    std::variant<Welcome, RoomMade, Start, Input, Waiting, Back, Desync, Result, Error, Pong>;

struct ParsedServer {
    std::optional<ServerMessage> message;
    std::string error;
};
ParsedServer parseServer(std::string_view text);

std::string write(const ClientMessage& m);
std::string write(const ServerMessage& m);

// A relayed flick as the match's log keeps it.
game::MatchLog::Event flickEvent(const Input& in);

// The log an online match starts from, the same on both games and the server's referee:
// two players on one pitch with the room's settings, every other key absent.
game::MatchLog startLog(const RoomSettings& settings, uint32_t seed,
                        const std::array<std::string, 2>& names);
// The same with every flick relayed: what the referee plays.
game::MatchLog refereeLog(const RoomSettings& settings, uint32_t seed,
                          const std::array<std::string, 2>& names,
                          const std::vector<Input>& inputs);

}  // namespace online
