/*
 * Runs rooms for two-player online matches: it pairs players by a code, relays and stores their
 * inputs, and settles the result. Messages enter through received, which checks them and hands
 * them to a handler. A room goes from Open through Playing and Refereeing to Over; decide gives
 * the input log to the referee, whose verdict reaches finish, which saves the result and drops the
 * room. Connections, seats and the player-to-room index name each other by id and must be kept in
 * step. tick drives the time limits, and resume rebuilds stored matches.
 */
#include "Lobby.h"

#include <algorithm>

namespace server {

using namespace online;

namespace {
constexpr size_t logLineLimit = 160;      // a refused message's line quotes no more than this
constexpr size_t logLinesLimit = 100000;  // and the server writes no more of them than this
constexpr int refusedBeforeClose = 50;    // in a row, then the connection goes

int otherSide(int side) {
    return side == 1 ? 2 : 1;
}
// Sides count from 1 and seats from 0, so a side of 0 must not come in here.
size_t seatOf(int side) {
    return static_cast<size_t>(side - 1);
}
// A second has 60 ticks, so a bar of 90 ticks is 1500 ms; fractions of a millisecond are cut off.
std::chrono::milliseconds barTime(uint32_t ticks) {
    return std::chrono::milliseconds(ticks * 1000 / 60);
}
}  // namespace

Lobby::Lobby(LobbyIo& io, Store& store, LobbyRules rules) : io_(io), store_(store), rules_(rules) {}

void Lobby::opened(ConnId conn, const std::string& address, Clock::time_point now) {
    conns_[conn] = Conn{address, "", TokenBucket(rules_.perConnection, now), now, 0};
}

// An unknown connection is ignored, so a second call for one that tick has already closed does
// nothing.
void Lobby::closed(ConnId conn, Clock::time_point now) {
    auto it = conns_.find(conn);
    if (it == conns_.end()) return;
    std::string player = it->second.player;
    conns_.erase(it);
    if (player.empty()) return;
    // Only this connection's own entry goes; one that names a newer connection stays.
    auto on = online_.find(player);
    if (on != online_.end() && on->second == conn) online_.erase(on);
    int side = 0;
    Room* room = roomOf(player, &side);
    if (!room) return;
    Seat& seat = room->seats[seatOf(side)];
    if (seat.conn != conn) return;
    seat.conn = 0;
    if (room->state == RoomState::Open) {
        // A room no friend has joined goes with its maker.
        roomOf_.erase(player);
        rooms_.erase(room->code);
        return;
    }
    if (room->state != RoomState::Playing) return;
    // The match goes on with an empty seat. tickRoom counts from this time, and -1 makes its first
    // countdown message go out, as it equals no count of seconds left.
    seat.awaySince = now;
    seat.waitingShown = -1;
    // A player who is away does not lose the turn to the clock: without a deadline tickRoom leaves
    // it open, and hello sets a new one on return.
    if (room->turn.actor == side && !room->turn.resolved) room->turn.deadline.reset();
}

// The error is sent before the count is checked, so the refusal that closes the connection is
// still answered. The log allowance is shared by all connections.
void Lobby::refuse(ConnId conn, const std::string& code, const std::string& message) {
    send(conn, Error{code, message});
    if (logLines_ < logLinesLimit) {
        ++logLines_;
        io_.log("refused from connection " + std::to_string(conn) + ": " + code + ": " +
                message.substr(0, logLineLimit));
    }
    auto it = conns_.find(conn);
    if (it != conns_.end() && ++it->second.refused >= refusedBeforeClose) io_.close(conn);
}

// Connection 0 stands for nobody, as in a seat whose player is away, so callers need not check.
void Lobby::send(ConnId conn, const ServerMessage& m) {
    if (conn) io_.send(conn, write(m));
}

void Lobby::sendToRoom(const Room& room, const ServerMessage& m) {
    std::string text = write(m);
    for (const Seat& seat : room.seats)
        if (seat.conn) io_.send(seat.conn, text);
}

Lobby::Room* Lobby::roomOf(const std::string& player, int* side) {
    auto code = roomOf_.find(player);
    if (code == roomOf_.end()) return nullptr;
    auto room = rooms_.find(code->second);
    if (room == rooms_.end()) return nullptr;
    for (int s = 1; s <= 2; ++s)
        if (room->second.seats[seatOf(s)].player == player) {
            if (side) *side = s;
            return &room->second;
        }
    return nullptr;
}

TokenBucket& Lobby::addressBucket(std::map<std::string, TokenBucket>& buckets,
                                  const std::string& address, Rate rate, Clock::time_point now) {
    auto it = buckets.find(address);
    if (it == buckets.end()) it = buckets.emplace(address, TokenBucket(rate, now)).first;
    return it->second;
}

// The order of the checks matters: rate and parsing first, then Ping and Hello, which need no
// player, then Create and Join, which need no match, and last the messages of a match in play.
void Lobby::received(ConnId connId, std::string_view text, Clock::time_point now) {
    auto it = conns_.find(connId);
    if (it == conns_.end()) return;
    Conn& conn = it->second;
    conn.lastHeard = now;
    if (!conn.messages.take(now)) return refuse(connId, "slow-down", "too many messages a second");
    ParsedClient parsed = parseClient(text);
    if (!parsed.message) return refuse(connId, "bad-message", parsed.error);
    const ClientMessage& m = *parsed.message;
    if (std::holds_alternative<Ping>(m)) {
        conn.refused = 0;
        return send(connId, Pong{});
    }
    if (const auto* h = std::get_if<Hello>(&m)) {
        conn.refused = 0;
        return hello(connId, conn, *h, now);
    }
    if (conn.player.empty()) return refuse(connId, "say-hello", "say hello first");
    if (const auto* c = std::get_if<Create>(&m)) return create(connId, conn, *c, now);
    if (const auto* j = std::get_if<Join>(&m)) return join(connId, conn, *j, now);
    int side = 0;
    Room* room = roomOf(conn.player, &side);
    if (!room || room->state != RoomState::Playing)
        return refuse(connId, "no-match", "you are in no match that is playing");
    conn.refused = 0;
    if (const auto* r = std::get_if<TurnReport>(&m)) return turnReport(*room, side, *r, now);
    if (const auto* f = std::get_if<FlickSent>(&m)) return flick(connId, *room, side, *f, now);
    if (const auto* e = std::get_if<EndReport>(&m)) return endReport(*room, side, *e, now);
    if (std::holds_alternative<Leave>(m)) return leave(*room, side);
}

// Greets a new or returning player and puts a returning one back in their seat. An id and token
// that do not match the store bring a new player, not an error.
void Lobby::hello(ConnId connId, Conn& conn, const Hello& h, Clock::time_point now) {
    if (!conn.player.empty()) return refuse(connId, "said-hello", "this connection said hello");
    Welcome w;
    w.name = h.name;
    std::optional<Store::Player> known;
    if (!h.id.empty() && !h.token.empty()) known = store_.player(h.id);
    if (known && sameSecret(known->tokenHash, sha256Hex(h.token))) {
        w.id = known->id;
        if (known->name != h.name) store_.renamePlayer(w.id, h.name);
    } else {
        if (!h.id.empty()) io_.log("hello with an unknown id or a wrong token: a new player");
        w.id = "p" + randomHex(8);
        w.token = randomHex(16);
        // Only the hash is stored, so the token cannot be read back later: this Welcome is the one
        // time it is sent.
        store_.addPlayer({w.id, sha256Hex(w.token), h.name});
    }
    conn.player = w.id;
    // One connection a player: a second one takes over from the first.
    if (auto old = online_.find(w.id); old != online_.end() && old->second != connId) {
        ConnId before = old->second;
        // With its player cleared, the old connection's later closed call ends early and cannot
        // mark the seat away or drop the room.
        if (auto c = conns_.find(before); c != conns_.end()) c->second.player.clear();
        io_.close(before);
    }
    online_[w.id] = connId;
    int side = 0;
    Room* room = roomOf(w.id, &side);
    if (room) w.room = room->code;
    send(connId, w);
    if (!room) return;
    Seat& seat = room->seats[seatOf(side)];
    seat.conn = connId;
    seat.name = h.name;
    if (room->state == RoomState::Open) return send(connId, RoomMade{room->code, side});
    if (room->state != RoomState::Playing) return;
    // Read before the reset, as the other side hears Back only if this one had been away; a
    // takeover from a live connection is silent.
    bool wasAway = seat.awaySince.has_value();
    seat.awaySince.reset();
    // The Start carries all inputs so far, so the game can play the match up to the present.
    sendStart(*room, side);
    if (wasAway) send(room->seats[seatOf(otherSide(side))].conn, Back{seat.name});
    if (room->turn.actor == side && !room->turn.resolved && !room->turn.deadline)
        room->turn.deadline = now + barTime(room->turn.bar) + rules_.turnGrace;
}

std::string Lobby::newCode() {
    for (;;) {
        std::string code;
        for (size_t i = 0; i < codeLength; ++i)
            code += codeLetters[randomWord() % codeLetters.size()];
        if (!rooms_.count(code)) return code;
    }
}

// True means the player is free to take another seat. On false the refusal has already been sent,
// so callers just return.
bool Lobby::leaveRoomBehind(ConnId connId, const std::string& player) {
    Room* room = roomOf(player);
    if (!room) return true;
    if (room->state == RoomState::Playing) {
        refuse(connId, "in-match", "finish or leave your match first");
        return false;
    }
    // A room no friend joined goes; a match the referee is deciding stays to be kept.
    if (room->state == RoomState::Open) rooms_.erase(room->code);
    roomOf_.erase(player);
    return true;
}

void Lobby::create(ConnId connId, Conn& conn, const Create& c, Clock::time_point now) {
    if (!leaveRoomBehind(connId, conn.player)) return;
    if (!addressBucket(roomsByAddress_, conn.address, rules_.perAddressRooms, now).take(now))
        return refuse(connId, "slow-down", "too many rooms made from this address");
    Room room;
    room.code = newCode();
    room.made = now;
    room.settings.time = c.time;
    room.settings.field = c.field;
    room.settings.sides[0] = c.side;
    Seat& maker = room.seats[0];
    maker.player = conn.player;
    maker.side = c.side;
    maker.conn = connId;
    if (auto p = store_.player(conn.player)) maker.name = p->name;
    roomOf_[conn.player] = room.code;
    // Copied because the room is moved from on the next line and the reply still needs the code.
    std::string code = room.code;
    rooms_.emplace(code, std::move(room));
    send(connId, RoomMade{code, 1});
}

void Lobby::join(ConnId connId, Conn& conn, const Join& j, Clock::time_point now) {
    // Taken before the lookup, so a join with a wrong code uses up the allowance too.
    if (!addressBucket(joinsByAddress_, conn.address, rules_.perAddressJoins, now).take(now))
        return refuse(connId, "slow-down", "too many joins from this address");
    auto it = rooms_.find(j.code);
    if (it == rooms_.end() || it->second.state != RoomState::Open)
        return refuse(connId, "no-room", "no room waits with the code " + j.code);
    Room& room = it->second;
    // This must come before leaveRoomBehind, which would erase the very room that `room` refers
    // to.
    if (room.seats[0].player == conn.player)
        return refuse(connId, "own-room", "this is your own room: share its code with a friend");
    if (!leaveRoomBehind(connId, conn.player)) return;
    Seat& guest = room.seats[1];
    guest.player = conn.player;
    guest.side = j.side;
    guest.conn = connId;
    if (auto p = store_.player(conn.player)) guest.name = p->name;
    room.settings.sides[1] = j.side;
    // Both games, the store and the referee get this one seed, so it must not change once play
    // starts.
    room.seed = randomWord();
    room.state = RoomState::Playing;
    roomOf_[conn.player] = room.code;
    send(connId, RoomMade{room.code, 2});
    // The first save: an open room is not stored, so resume brings back only matches with two
    // players.
    save(room);
    sendStart(room, 1);
    sendStart(room, 2);
}

void Lobby::sendStart(Room& room, int side) {
    Start s;
    s.code = room.code;
    s.side = side;
    s.seed = room.seed;
    s.settings = room.settings;
    s.names = {room.seats[0].name, room.seats[1].name};
    s.inputs = room.inputs;
    send(room.seats[seatOf(side)].conn, s);
}

void Lobby::save(const Room& room) {
    store_.saveRoom({room.code,
                     room.settings,
                     room.seed,
                     {room.seats[0].player, room.seats[1].player},
                     {room.seats[0].name, room.seats[1].name},
                     room.inputs});
}

// The first report of the next turn puts it on the clock; the other side's report of the same turn
// only has its digest compared.
void Lobby::turnReport(Room& room, int side, const TurnReport& r, Clock::time_point now) {
    room.lastTick = std::max(room.lastTick, r.tick);
    // A game playing the log again after coming back reports old turns too: those were
    // compared when they were new.
    if (r.turn + 2 < room.turn.number) return;
    // With turn 10 on the clock, turn 8 still gets here and turn 7 does not. An entry waits until
    // both sides have reported, so one digest alone decides nothing.
    auto& digests = room.digests[r.turn];
    digests[seatOf(side)] = r.digest;
    if (digests[0] && digests[1]) {
        bool same = *digests[0] == *digests[1];
        room.digests.erase(r.turn);
        if (!same) {
            io_.log("room " + room.code + " parted at turn " + std::to_string(r.turn));
            sendToRoom(room, Desync{r.turn});
            return decide(room, "desync", 0);
        }
    }
    // Reports older than the turn on the clock check digests only.
    if (r.turn <= room.turn.number) return;
    // Turns go up one at a time: with turn 4 on the clock only turn 5 may start, and a match
    // begins with turn 1.
    if (r.turn != room.turn.number + 1) {
        if (room.turn.number > 0 || r.turn != 1)
            return refuse(room.seats[seatOf(side)].conn, "bad-turn",
                          "turn " + std::to_string(r.turn) + " does not follow turn " +
                              std::to_string(room.turn.number));
    }
    if (!room.turn.resolved) {
        // Only the side whose turn it was can end it early: its bar ran out unplayed.
        if (side != room.turn.actor)
            return refuse(room.seats[seatOf(side)].conn, "bad-turn",
                          "turn " + std::to_string(room.turn.number) + " is not over");
        pass(room);
    }
    startTurn(room, r, now);
}

// The deadline is the bar in real time plus the grace: a bar of 300 ticks gives 5 seconds and the
// grace. An actor who is away gets none until hello sets it.
void Lobby::startTurn(Room& room, const TurnReport& r, Clock::time_point now) {
    Turn& t = room.turn;
    t.number = r.turn;
    t.actor = r.side;
    t.startTick = r.tick;
    t.bar = r.bar;
    t.resolved = false;
    t.deadline.reset();
    if (room.seats[seatOf(r.side)].conn && !room.seats[seatOf(r.side)].awaySince)
        t.deadline = now + barTime(r.bar) + rules_.turnGrace;
}

void Lobby::pass(Room& room) {
    Input in;
    in.kind = Input::Kind::Passed;
    in.turn = room.turn.number;
    // Marked before the relay, so no flick or second pass can follow for this turn.
    room.turn.resolved = true;
    relay(room, in);
}

void Lobby::relay(Room& room, const Input& in) {
    room.inputs.push_back(in);
    // Saved before it is sent, so an input that a game has seen has already gone to the store.
    save(room);
    sendToRoom(room, in);
}

void Lobby::flick(ConnId connId, Room& room, int side, const FlickSent& f, Clock::time_point now) {
    const Turn& t = room.turn;
    if (f.turn != t.number || t.resolved)
        return refuse(connId, "not-your-turn",
                      "turn " + std::to_string(f.turn) + " takes no flick now");
    if (side != t.actor) return refuse(connId, "not-your-turn", "it is the other side's turn");
    // A turn that starts at tick 1000 with a bar of 300 takes ticks 1001 to 1301.
    if (f.tick <= t.startTick || f.tick > t.startTick + t.bar + 1)
        return refuse(connId, "bad-flick", "the flick's tick lies outside its turn");
    // The tick is only what the sender reports, so the server's own clock is checked as well.
    if (!t.deadline || now > *t.deadline) return refuse(connId, "too-late", "the turn is over");
    Input in;
    in.kind = Input::Kind::Flick;
    in.turn = f.turn;
    in.tick = f.tick;
    in.side = side;
    in.disc = f.disc;
    in.dx = f.dx;
    in.dy = f.dy;
    in.held = f.held;
    room.turn.resolved = true;
    room.lastTick = std::max(room.lastTick, f.tick);
    relay(room, in);
}

void Lobby::endReport(Room& room, int side, const EndReport& e, Clock::time_point now) {
    Seat& seat = room.seats[seatOf(side)];
    if (seat.end) return;
    seat.end = e;
    room.lastTick = std::max(room.lastTick, e.tick);
    // The side on the clock has ended: its turn takes no flick any more.
    if (!room.turn.resolved) pass(room);
    const Seat& other = room.seats[seatOf(otherSide(side))];
    if (other.end) return decide(room, "played", 0);
    // Starts the wait for the other side's report; once it is over, tickRoom decides the match
    // with this one alone.
    if (!room.firstEnd) room.firstEnd = now;
}

void Lobby::leave(Room& room, int side) {
    decide(room, "left", otherSide(side));
}

// Ends play once: the state change makes a second call return, and received and tickRoom then pass
// the room by until finish runs.
void Lobby::decide(Room& room, std::string reason, int forfeitWinner) {
    if (room.state != RoomState::Playing) return;
    room.state = RoomState::Refereeing;
    RefereeJob job;
    job.log =
        refereeLog(room.settings, room.seed, {room.seats[0].name, room.seats[1].name}, room.inputs);
    // A match played out goes in with 0; one cut short carries the latest tick that the two sides'
    // messages named.
    job.untilTick = reason == "played" ? 0 : room.lastTick;
    std::string code = room.code;
    // The callback keeps the code and not the room, as the verdict may come later; finish looks
    // the room up again and does nothing if it is gone.
    io_.referee(std::move(job), [this, code, reason = std::move(reason), forfeitWinner](Verdict v) {
        finish(code, reason, forfeitWinner, v);
    });
}

void Lobby::finish(const std::string& code, const std::string& reason, int forfeitWinner,
                   const Verdict& v) {
    auto it = rooms_.find(code);
    if (it == rooms_.end()) return;
    Room& room = it->second;
    Result r;
    r.reason = reason;
    if (v.ok) {
        r.goals1 = v.goals1;
        r.goals2 = v.goals2;
    } else {
        io_.log("room " + code + ": the referee could not play it: " + v.error);
        // Without a verdict the score comes from the games' own end reports; when both sent one,
        // side 2's stands, being read last.
        for (const Seat& s : room.seats)
            if (s.end) {
                r.goals1 = s.end->goals1;
                r.goals2 = s.end->goals2;
            }
    }
    // A forfeit outranks the score: if side 1 leaves while 3-1 up, side 2 wins. Otherwise more
    // goals win, and 0 is a draw.
    r.winner = forfeitWinner         ? forfeitWinner
               : r.goals1 > r.goals2 ? 1
               : r.goals2 > r.goals1 ? 2
                                     : 0;
    // Verified: the referee's own play of the log ended where both games' did.
    r.verified = v.ok && reason == "played" && v.ended &&
                 std::all_of(room.seats.begin(), room.seats.end(),
                             [&](const Seat& s) { return s.end && s.end->digest == v.digest; });
    // A mismatch costs the result its verified mark and is logged, but the referee's goals still
    // stand.
    if (v.ok && reason == "played" && !r.verified)
        io_.log("room " + code + ": the referee's end (digest " + game::hexDigest(v.digest) +
                ", tick " + std::to_string(v.tick) + (v.ended ? "" : ", not ended") +
                ") is not the games' (" +
                (room.seats[0].end ? game::hexDigest(room.seats[0].end->digest) : "none") + ", " +
                (room.seats[1].end ? game::hexDigest(room.seats[1].end->digest) : "none") + ")");
    Store::SavedResult saved;
    saved.code = code;
    saved.players = {room.seats[0].player, room.seats[1].player};
    saved.names = {room.seats[0].name, room.seats[1].name};
    saved.goals1 = r.goals1;
    saved.goals2 = r.goals2;
    saved.winner = r.winner;
    saved.reason = r.reason;
    saved.verified = r.verified;
    saved.log = game::toBase64(
        game::encode(refereeLog(room.settings, room.seed, saved.names, room.inputs)));
    store_.saveResult(saved);
    room.state = RoomState::Over;
    sendToRoom(room, r);
    for (const Seat& s : room.seats)
        if (auto at = roomOf_.find(s.player); at != roomOf_.end() && at->second == code)
            roomOf_.erase(at);  // a player gone on to a room of their own keeps it
    rooms_.erase(it);
}

void Lobby::tick(Clock::time_point now) {
    // Collected first, since closed erases from the map that the loop walks.
    std::vector<ConnId> idle;
    for (const auto& [id, conn] : conns_)
        if (now - conn.lastHeard > rules_.idleLimit) idle.push_back(id);
    for (ConnId id : idle) {
        io_.close(id);
        closed(id, now);
    }
    // tickRoom may erase rooms, so the codes are copied and each is looked up again.
    std::vector<std::string> codes;
    codes.reserve(rooms_.size());
    for (const auto& [code, room] : rooms_) codes.push_back(code);
    for (const std::string& code : codes) {
        auto it = rooms_.find(code);
        if (it != rooms_.end()) tickRoom(it->second, now);
    }
}

void Lobby::tickRoom(Room& room, Clock::time_point now) {
    if (room.state == RoomState::Open) {
        if (now - room.made > rules_.openRoomLife) {
            send(room.seats[0].conn, Error{"room-closed", "no friend joined the room in time"});
            roomOf_.erase(room.seats[0].player);
            rooms_.erase(room.code);
        }
        return;
    }
    if (room.state != RoomState::Playing) return;
    for (int side = 1; side <= 2; ++side) {
        Seat& seat = room.seats[seatOf(side)];
        if (!seat.awaySince) continue;
        // Whole seconds, cut down: with a limit of 60 seconds, 12.7 seconds away leaves 48. The
        // other side gets a message only when that number changes.
        auto away = std::chrono::duration_cast<std::chrono::seconds>(now - *seat.awaySince);
        if (away >= rules_.awayLimit) return decide(room, "gone", otherSide(side));
        int left = static_cast<int>((rules_.awayLimit - away).count());
        if (left != seat.waitingShown) {
            seat.waitingShown = left;
            send(room.seats[seatOf(otherSide(side))].conn, Waiting{seat.name, left});
        }
    }
    // When the deadline goes by without a flick, the server logs the pass itself and does not wait
    // for the actor's next report.
    if (!room.turn.resolved && room.turn.deadline && now > *room.turn.deadline) pass(room);
    if (room.firstEnd && now - *room.firstEnd > rules_.endWait) decide(room, "played", 0);
}

void Lobby::resume(Clock::time_point now) {
    for (Store::SavedRoom& saved : store_.playingRooms()) {
        Room room;
        room.code = saved.code;
        room.state = RoomState::Playing;
        room.settings = saved.settings;
        room.seed = saved.seed;
        room.made = now;
        room.inputs = std::move(saved.inputs);
        for (size_t i = 0; i < 2; ++i) {
            room.seats[i].player = saved.players[i];
            room.seats[i].name = saved.names[i];
            room.seats[i].side = saved.settings.sides[i];
            // Neither player is connected yet, so both count as away from now and have until the
            // away limit to say hello.
            room.seats[i].awaySince = now;
            roomOf_[saved.players[i]] = saved.code;
        }
        // The turn on the clock is learned again from the games' next reports.
        for (const Input& in : room.inputs) room.turn.number = std::max(room.turn.number, in.turn);
        // Resolved, so nothing is passed or timed until a new report comes. With inputs up to turn
        // 7, the next turn to start is 8.
        room.turn.resolved = true;
        io_.log("resumed room " + room.code + " at turn " + std::to_string(room.turn.number));
        rooms_.emplace(room.code, std::move(room));
    }
}

}  // namespace server
