/*
 * Turns the messages between game and server into JSON text and back, and checks what comes in
 * field by field. Both parsers take the same path: objectOf bounds the size and finds the type
 * "t", a Fields reads the values, and finished returns either a message or an error. A wrong field
 * does not stop the reading; it leaves a zero value and the first error, so nothing read counts
 * until finished has accepted it. The two write functions must name the same fields that the
 * parsers read. The last functions turn a room's settings and inputs into the match log that a
 * game is started or replayed from.
 */
#include "online/Protocol.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "shell/SavedKeys.h"

namespace online {

using nlohmann::json;

namespace {

// Reads one message's fields, remembering the first that is wrong; every field is required
// unless read with `optional`, and fields it does not know make the message bad.
class Fields {
  public:
    // Keeps a reference only, so the JSON object must outlive this reader.
    explicit Fields(const json& object) : o_(object) {}

    // Both bounds are allowed values, and hi must not be negative, since it is cast to unsigned
    // below. The key is marked as seen even when its value is bad. On failure the result is 0.
    template <class Int>
    Int integer(const char* key, int64_t lo, int64_t hi) {
        seen_.push_back(key);
        auto it = o_.find(key);
        if (it == o_.end()) return fail<Int>(std::string("\"") + key + "\" is missing");
        // True for signed and unsigned whole numbers; 3.0 is a floating number to the parser and
        // is refused.
        if (!it->is_number_integer())
            return fail<Int>(std::string("\"") + key + "\" must be a whole number");
        // Wider than any field: an unsigned beyond int64 reads as out of range, not wrapped.
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(hi))
            return fail<Int>(std::string("\"") + key + "\" is out of range");
        int64_t v = it->get<int64_t>();
        if (v < lo || v > hi) return fail<Int>(std::string("\"") + key + "\" is out of range");
        return static_cast<Int>(v);
    }
    // The limit counts bytes, not characters. An optional field may be absent and then reads as
    // "", but when present it must still be text within the limit.
    std::string text(const char* key, size_t longest, bool optional = false) {
        seen_.push_back(key);
        auto it = o_.find(key);
        if (it == o_.end()) {
            if (!optional) fail<int>(std::string("\"") + key + "\" is missing");
            return "";
        }
        if (!it->is_string()) return fail<std::string>(std::string("\"") + key + "\" must be text");
        const auto& s = it->get_ref<const std::string&>();
        if (s.size() > longest)
            return fail<std::string>(std::string("\"") + key + "\" is too long");
        return s;
    }
    uint32_t digest(const char* key) {
        std::string hex = text(key, 8);
        // An error here may come from an earlier field; the message is lost either way, and the
        // first reason stays.
        if (!error.empty()) return 0;
        if (hex.size() != 8 || !std::all_of(hex.begin(), hex.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c));
            }))
            return fail<uint32_t>(std::string("\"") + key + "\" must be eight hex digits");
        // Eight checked hex digits fit in 32 bits, so stoul cannot throw and the cast loses
        // nothing: "0000002a" gives 42.
        return static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    }
    // The two numbers of a pair such as the goals.
    std::array<int, 2> pair(const char* key, int hi) {
        seen_.push_back(key);
        auto it = o_.find(key);
        if (it == o_.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
            !(*it)[1].is_number_integer())
            return fail<std::array<int, 2>>(std::string("\"") + key + "\" must be two numbers");
        std::array<int, 2> out{};
        for (int i = 0; i < 2; ++i) {
            int64_t v = (*it)[i].get<int64_t>();
            // An unsigned value beyond int64 would have wrapped in the line above; -1 sends it to
            // the range check. With hi 999, [2,1] passes and [1000,0] is refused.
            if ((*it)[i].is_number_unsigned() && (*it)[i].get<uint64_t>() > uint64_t(hi)) v = -1;
            if (v < 0 || v > hi)
                return fail<std::array<int, 2>>(std::string("\"") + key + "\" is out of range");
            out[static_cast<size_t>(i)] = static_cast<int>(v);
        }
        return out;
    }
    // The message's own fields only: anything else is refused rather than passed on.
    bool finish() {
        // To be called after the last field is read: a field not yet in seen_ counts as unknown.
        // "t" is exempt because objectOf has read it.
        if (!error.empty()) return false;
        for (const auto& [key, value] : o_.items())
            if (key != "t" && std::find(seen_.begin(), seen_.end(), key) == seen_.end()) {
                error = "\"" + key.substr(0, 24) + "\" is not a field of this message";
                return false;
            }
        return true;
    }
    const json& object() const { return o_; }
    // A field read by hand.
    void mark(const char* key) { seen_.push_back(key); }

    std::string error;

  private:
    template <class T>
    T fail(std::string why) {
        // The first error wins, since later ones may only follow from it. The T{} lets the caller
        // read on without checking each field.
        if (error.empty()) error = std::move(why);
        return T{};
    }
    const json& o_;
    std::vector<std::string> seen_;
};

// The two choices lie directly in the message beside its other fields, not in an object of their
// own.
SideChoice readSide(Fields& f) {
    SideChoice s;
    s.team = f.integer<int>("team", 0, teamCount - 1);
    s.formation = f.integer<int>("formation", 0, formationCount - 1);
    return s;
}

std::string hex(uint32_t v) {
    // Eight digits and the terminating zero. The leading zeros matter, as digest accepts exactly
    // eight digits: 42 becomes "0000002a".
    char b[9];
    std::snprintf(b, sizeof b, "%08x", v);
    return b;
}

// A message's object, or why the bytes are not one.
std::optional<json> objectOf(std::string_view text, size_t most, std::string& error) {
    // Checked before parsing, so that an oversized text costs no parsing work.
    if (text.size() > most) {
        error = "the message is larger than " + std::to_string(most) + " bytes";
        return std::nullopt;
    }
    // The false turns exceptions off: bad JSON comes back as a discarded value.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the message is not a JSON object";
        return std::nullopt;
    }
    auto t = j.find("t");
    if (t == j.end() || !t->is_string()) {
        error = "the message has no \"t\"";
        return std::nullopt;
    }
    // From here on the callers may read "t" as a string without asking again.
    return j;
}

// The kind is chosen by the caller from "t". A passed turn has nothing but its number, so a tick
// or a disc beside it is left unread and finish refuses the message.
Input readInput(Fields& f, Input::Kind kind) {
    Input in;
    in.kind = kind;
    in.turn = f.integer<int>("turn", 1, 1 << 20);
    if (kind == Input::Kind::Passed) return in;
    in.tick = f.integer<uint32_t>("tick", 1, lastTick);
    in.side = f.integer<int>("side", 1, 2);
    in.disc = f.integer<int>("disc", 0, discsPerSide - 1);
    // A drag may go either way on both axes, by the same limit.
    in.dx = f.integer<int32_t>("dx", -longestDrag, longestDrag);
    in.dy = f.integer<int32_t>("dy", -longestDrag, longestDrag);
    in.held = f.integer<uint32_t>("held", 0, longestHeld);
    return in;
}

// The counterpart of readInput: a field added to one must be added to the other, or the reader
// refuses the message as unknown or missing a field.
json inputJson(const Input& in) {
    if (in.kind == Input::Kind::Passed) return {{"t", "passed"}, {"turn", in.turn}};
    return {{"t", "flick"},    {"turn", in.turn}, {"tick", in.tick}, {"side", in.side},
            {"disc", in.disc}, {"dx", in.dx},     {"dy", in.dy},     {"held", in.held}};
}

// A parse's end: the message, or why it is none.
template <class Parsed, class Message>
Parsed finished(Parsed out, Fields& f, const std::string& t, bool known, Message m) {
    // Asked first, because no field of an unknown type was read, and finish would blame the first
    // field instead of the type. The message is set only when there is no error, so a caller can
    // test it alone.
    if (!known)
        out.error = "\"" + t.substr(0, 24) + "\" is no message of this protocol";
    else if (!f.finish())
        out.error = t + ": " + f.error;
    else
        out.message = std::move(m);
    return out;
}

}  // namespace

// Takes the code exactly as stored, with no change of case or spacing; normalRoomCode is for what
// a person typed.
bool validRoomCode(std::string_view code) {
    return code.size() == codeLength && std::all_of(code.begin(), code.end(), [](char c) {
               return codeLetters.find(c) != std::string_view::npos;
           });
}

// Drops spaces and dashes and raises the letters, so "ab-c d" becomes "ABCD" before it is checked.
// The result is "" when it is not a valid code.
std::string normalRoomCode(std::string_view typed) {
    std::string out;
    for (char c : typed) {
        if (c == ' ' || c == '-') continue;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Stops at the first character too many, so a long text is not copied whole.
        if (out.size() > codeLength) return "";
    }
    return validRoomCode(out) ? out : "";
}

// Goes through the text one UTF-8 character at a time. Runs of spaces and control characters
// become one space between words and vanish at both ends: two spaces, "Ann", a tab and "Lee" give
// "Ann Lee". The limit counts characters, not bytes, and if nothing is left the name is "Player".
std::string cleanName(std::string_view raw) {
    std::string out;
    int characters = 0;
    bool space = false;
    for (size_t i = 0; i < raw.size() && characters < nameLength;) {
        auto c = static_cast<unsigned char>(raw[i]);
        // The lead byte's top bits give the length: 110 is two bytes, 1110 three, 11110 four. 0xC3
        // shifted right by 5 is 6, so two. 0 marks a byte that cannot begin a character.
        size_t length = c < 0x80         ? 1
                        : (c >> 5) == 6  ? 2
                        : (c >> 4) == 14 ? 3
                        : (c >> 3) == 30 ? 4
                                         : 0;
        bool whole = length > 0 && i + length <= raw.size();
        // Each following byte must have the form 10xxxxxx; the length was checked against the end
        // of the text before any is read.
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(raw[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            // Skips a single byte, so that a good character right after a broken one is still
            // found.
            ++i;
            continue;
        }
        // Covers the ASCII controls and U+0080 to U+009F, which UTF-8 writes as C2 followed by 80
        // to 9F.
        bool control = (length == 1 && (c < 0x20 || c == 0x7F)) ||
                       (length == 2 && c == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0);
        if (control || c == ' ') {
            // Only remembered here and written before the next visible character. While out is
            // empty it stays false, which drops leading spaces.
            space = !out.empty();
        } else {
            if (space) {
                out += ' ';
                ++characters;
                space = false;
            }
            // The space just added counts too, so the limit has to be asked again.
            if (characters < nameLength) {
                out.append(raw.substr(i, length));
                ++characters;
            }
        }
        i += length;
    }
    return out.empty() ? "Player" : out;
}

// Each branch must read every field its message may carry, since finish refuses those left unread.
ParsedClient parseClient(std::string_view text) {
    ParsedClient out;
    std::optional<json> j = objectOf(text, maxMessageBytes, out.error);
    if (!j) return out;
    Fields f(*j);
    // Refers into *j, which lives until the function returns, so finished can still name the type.
    const std::string& t = (*j)["t"].get_ref<const std::string&>();
    ClientMessage m;
    bool known = true;
    if (t == "hello") {
        // Equal bounds accept this version alone. A missing or different version gets one plain
        // answer in place of the range error.
        f.integer<int>("v", protocolVersion, protocolVersion);
        if (!f.error.empty())
            f.error = "this server speaks version " + std::to_string(protocolVersion);
        Hello h;
        // Up to 256 bytes are taken and then shortened by cleanName, so a name somewhat too long
        // is cut rather than refused.
        h.name = cleanName(f.text("name", 256));
        // write leaves out an empty id or token, so both may be absent here.
        h.id = f.text("id", 40, true);
        h.token = f.text("token", 64, true);
        m = h;
    } else if (t == "create") {
        Create c;
        c.time = f.integer<int>("time", 0, matchLengthCount - 1);
        c.field = f.integer<int>("field", 0, fieldCount - 1);
        c.side = readSide(f);
        m = c;
    } else if (t == "join") {
        Join jn;
        // Sixteen bytes leave room for spaces and dashes in a typed code; the real length is
        // checked once they are gone.
        jn.code = normalRoomCode(f.text("code", 16));
        if (f.error.empty() && jn.code.empty()) f.error = "\"code\" is not a room's code";
        jn.side = readSide(f);
        m = jn;
    } else if (t == "turn") {
        TurnReport r;
        r.turn = f.integer<int>("turn", 1, 1 << 20);
        r.tick = f.integer<uint32_t>("tick", 0, lastTick);
        r.side = f.integer<int>("side", 1, 2);
        r.bar = f.integer<uint32_t>("bar", shortestBar, longestBar);
        r.digest = f.digest("digest");
        m = r;
    } else if (t == "flick") {
        FlickSent s;
        // Unlike the input the server relays, a flick from a client names no side, and a "side" in
        // it is refused as an unknown field.
        s.turn = f.integer<int>("turn", 1, 1 << 20);
        s.tick = f.integer<uint32_t>("tick", 1, lastTick);
        s.disc = f.integer<int>("disc", 0, discsPerSide - 1);
        s.dx = f.integer<int32_t>("dx", -longestDrag, longestDrag);
        s.dy = f.integer<int32_t>("dy", -longestDrag, longestDrag);
        s.held = f.integer<uint32_t>("held", 0, longestHeld);
        m = s;
    } else if (t == "end") {
        EndReport e;
        e.tick = f.integer<uint32_t>("tick", 0, lastTick);
        e.digest = f.digest("digest");
        auto goals = f.pair("goals", 999);
        // Index 0 holds the first side's goals, index 1 the second's.
        e.goals1 = goals[0];
        e.goals2 = goals[1];
        m = e;
    } else if (t == "leave") {
        m = Leave{};
    } else if (t == "ping") {
        m = Ping{};
    } else {
        known = false;
    }
    return finished(std::move(out), f, t, known, std::move(m));
}

// Works as parseClient does, with the size limit for server messages, because a start carries all
// the inputs of its match so far.
ParsedServer parseServer(std::string_view text) {
    ParsedServer out;
    std::optional<json> j = objectOf(text, maxServerMessageBytes, out.error);
    if (!j) return out;
    Fields f(*j);
    const std::string& t = (*j)["t"].get_ref<const std::string&>();
    ServerMessage m;
    bool known = true;
    if (t == "welcome") {
        f.integer<int>("v", protocolVersion, protocolVersion);
        Welcome w;
        w.id = f.text("id", 40);
        w.token = f.text("token", 64, true);
        w.name = cleanName(f.text("name", 256));
        // An absent room reads as "", which the session takes to mean that the server has no room
        // or match for this player.
        w.room = f.text("room", codeLength, true);
        m = w;
    } else if (t == "room") {
        RoomMade r;
        r.code = f.text("code", codeLength);
        r.side = f.integer<int>("side", 1, 2);
        // The value is not used; the read is there so that finish knows the field.
        f.text("link", 64, true);
        // The server's code must already be in its stored form; it is not normalised as a typed
        // one is.
        if (f.error.empty() && !validRoomCode(r.code)) f.error = "\"code\" is not a room's code";
        m = r;
    } else if (t == "start") {
        Start s;
        s.code = f.text("code", codeLength);
        s.side = f.integer<int>("side", 1, 2);
        s.seed = f.integer<uint32_t>("seed", 0, UINT32_MAX);
        s.settings.time = f.integer<int>("time", 0, matchLengthCount - 1);
        s.settings.field = f.integer<int>("field", 0, fieldCount - 1);
        auto teams = f.pair("teams", teamCount - 1);
        auto formations = f.pair("formations", formationCount - 1);
        // Both pairs are in side order, so index 0 of each makes up side 1's choice.
        for (size_t i = 0; i < 2; ++i) s.settings.sides[i] = {teams[i], formations[i]};
        const json& o = f.object();
        auto names = o.find("names");
        if (names == o.end() || !names->is_array() || names->size() != 2 ||
            !(*names)[0].is_string() || !(*names)[1].is_string())
            f.error = "\"names\" must be two names";
        else
            for (size_t i = 0; i < 2; ++i) s.names[i] = cleanName((*names)[i].get<std::string>());
        // Read by hand above, so it has to be marked, or finish would call it unknown. The same
        // goes for "inputs" below.
        f.mark("names");
        auto inputs = o.find("inputs");
        if (inputs == o.end() || !inputs->is_array()) {
            if (f.error.empty()) f.error = "\"inputs\" must be a list";
        } else {
            // Each input is checked as a message of its own, unknown fields included. The first
            // bad one ends the loop and refuses the whole start.
            for (const json& in : *inputs) {
                // The order matters: on a const object, operator[] with a missing key is
                // undefined, so contains must come first.
                if (!in.is_object() || !in.contains("t") || !in["t"].is_string()) {
                    f.error = "an input is not a message";
                    break;
                }
                Fields g(in);
                bool flick = in["t"] == "flick";
                if (!flick && in["t"] != "passed") g.error = "an input is neither flick nor passed";
                // A bad input is added too, but the error set below keeps the message from being
                // returned.
                s.inputs.push_back(readInput(g, flick ? Input::Kind::Flick : Input::Kind::Passed));
                if (!g.finish()) {
                    f.error = "an input: " + g.error;
                    break;
                }
            }
        }
        f.mark("inputs");
        if (f.error.empty() && !validRoomCode(s.code)) f.error = "\"code\" is not a room's code";
        m = s;
    } else if (t == "flick" || t == "passed") {
        // The same form as in a start's list, so a relayed input can be added to it as it is.
        m = readInput(f, t == "flick" ? Input::Kind::Flick : Input::Kind::Passed);
    } else if (t == "waiting") {
        Waiting w;
        w.name = cleanName(f.text("name", 256));
        w.seconds = f.integer<int>("seconds", 0, 3600);
        m = w;
    } else if (t == "back") {
        m = Back{cleanName(f.text("name", 256))};
    } else if (t == "desync") {
        m = Desync{f.integer<int>("turn", 0, 1 << 20)};
    } else if (t == "result") {
        Result r;
        auto goals = f.pair("goals", 999);
        r.goals1 = goals[0];
        r.goals2 = goals[1];
        r.winner = f.integer<int>("winner", 0, 2);
        r.reason = f.text("reason", 16);
        // Sent as 0 or 1, not as a JSON boolean, so that the integer reader serves here too.
        r.verified = f.integer<int>("verified", 0, 1) == 1;
        m = r;
    } else if (t == "error") {
        m = Error{f.text("code", 32), f.text("message", 512)};
    } else if (t == "pong") {
        m = Pong{};
    } else {
        known = false;
    }
    return finished(std::move(out), f, t, known, std::move(m));
}

// The branch is chosen at compile time by the message's type. The last one takes every type not
// named above it, so a new message needs its own branch or it is written as a ping.
std::string write(const ClientMessage& message) {
    json j = std::visit(
        [](const auto& m) -> json {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Hello>) {
                json o = {{"t", "hello"}, {"v", protocolVersion}, {"name", m.name}};
                // Left out when empty; the reader takes an absent field as "".
                if (!m.id.empty()) o["id"] = m.id;
                if (!m.token.empty()) o["token"] = m.token;
                return o;
            } else if constexpr (std::is_same_v<T, Create>) {
                return {{"t", "create"},
                        {"time", m.time},
                        {"field", m.field},
                        {"team", m.side.team},
                        {"formation", m.side.formation}};
            } else if constexpr (std::is_same_v<T, Join>) {
                return {{"t", "join"},
                        {"code", m.code},
                        {"team", m.side.team},
                        {"formation", m.side.formation}};
            } else if constexpr (std::is_same_v<T, TurnReport>) {
                return {{"t", "turn"},    {"turn", m.turn}, {"tick", m.tick},
                        {"side", m.side}, {"bar", m.bar},   {"digest", hex(m.digest)}};
            } else if constexpr (std::is_same_v<T, FlickSent>) {
                return {{"t", "flick"}, {"turn", m.turn}, {"tick", m.tick}, {"disc", m.disc},
                        {"dx", m.dx},   {"dy", m.dy},     {"held", m.held}};
            } else if constexpr (std::is_same_v<T, EndReport>) {
                // The goals become a list, because nlohmann makes an object of braces only when
                // each element is itself a pair that begins with a string.
                return {{"t", "end"},
                        {"tick", m.tick},
                        {"digest", hex(m.digest)},
                        {"goals", {m.goals1, m.goals2}}};
            } else if constexpr (std::is_same_v<T, Leave>) {
                return {{"t", "leave"}};
            } else {
                return {{"t", "ping"}};
            }
        },
        message);
    return j.dump();
}

// Built like the client's write; here a type without a branch of its own is written as a pong.
std::string write(const ServerMessage& message) {
    json j = std::visit(
        [](const auto& m) -> json {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Welcome>) {
                json o = {{"t", "welcome"}, {"v", protocolVersion}, {"id", m.id}, {"name", m.name}};
                if (!m.token.empty()) o["token"] = m.token;
                if (!m.room.empty()) o["room"] = m.room;
                return o;
            } else if constexpr (std::is_same_v<T, RoomMade>) {
                return {{"t", "room"},
                        {"code", m.code},
                        {"side", m.side},
                        {"link", "/?room=" + m.code}};
            } else if constexpr (std::is_same_v<T, Start>) {
                // Made as an array from the start, so that a match without inputs writes [] and
                // not null, which parseServer would refuse.
                json inputs = json::array();
                for (const Input& in : m.inputs) inputs.push_back(inputJson(in));
                const auto& s = m.settings;
                return {{"t", "start"},
                        {"code", m.code},
                        {"side", m.side},
                        {"seed", m.seed},
                        {"time", s.time},
                        {"field", s.field},
                        {"teams", {s.sides[0].team, s.sides[1].team}},
                        {"formations", {s.sides[0].formation, s.sides[1].formation}},
                        {"names", {m.names[0], m.names[1]}},
                        {"inputs", inputs}};
            } else if constexpr (std::is_same_v<T, Input>) {
                return inputJson(m);
            } else if constexpr (std::is_same_v<T, Waiting>) {
                return {{"t", "waiting"}, {"name", m.name}, {"seconds", m.seconds}};
            } else if constexpr (std::is_same_v<T, Back>) {
                return {{"t", "back"}, {"name", m.name}};
            } else if constexpr (std::is_same_v<T, Desync>) {
                return {{"t", "desync"}, {"turn", m.turn}};
            } else if constexpr (std::is_same_v<T, Result>) {
                // verified is written as a number because parseServer reads it as one.
                return {{"t", "result"},
                        {"goals", {m.goals1, m.goals2}},
                        {"winner", m.winner},
                        {"reason", m.reason},
                        {"verified", m.verified ? 1 : 0}};
            } else if constexpr (std::is_same_v<T, Error>) {
                return {{"t", "error"}, {"code", m.code}, {"message", m.message}};
            } else {
                return {{"t", "pong"}};
            }
        },
        message);
    return j.dump();
}

// For flicks only, as a passed turn has no tick or disc. Side and disc fit in a byte when the
// input came through readInput, which bounds them. The turn is not carried over; the event is
// placed by its tick.
game::MatchLog::Event flickEvent(const Input& in) {
    game::MatchLog::Event e;
    e.kind = game::MatchLog::Kind::Flick;
    e.tick = in.tick;
    e.side = static_cast<uint8_t>(in.side);
    e.disc = static_cast<uint8_t>(in.disc);
    e.dragX = in.dx;
    e.dragY = in.dy;
    e.heldTicks = in.held;
    return e;
}

// Describes a match before its first input. The same settings, seed and names give the same log,
// which is what lets a game and a replay begin alike.
game::MatchLog startLog(const RoomSettings& settings, uint32_t seed,
                        const std::array<std::string, 2>& names) {
    namespace keys = game::keys;
    game::MatchLog log;
    log.seed = seed;
    log.scene = game::scenes::Game;
    const auto& [one, two] = settings.sides;
    std::vector<int32_t> teams = {one.team, two.team, 0};
    // Each key in the list gets an entry; one that nothing below sets is recorded without a value
    // rather than left out.
    for (const std::string& key : game::matchSettingKeys(teams)) {
        std::optional<int32_t> value;
        if (key == keys::GameMode) value = 1;
        if (key == keys::PlayerFlag) value = one.team;
        if (key == keys::Player2Flag) value = two.team;
        if (key == keys::PlayerFormation) value = one.formation;
        if (key == keys::Player2Formation) value = two.formation;
        if (key == keys::GameTime) value = settings.time;
        if (key == keys::GameField) value = settings.field;
        // Each side plays what it chose from its own: here both choices are the sides' own.
        for (const SideChoice& side : settings.sides)
            if (key == keys::shopItem(keys::teamItemId(side.team)) ||
                key == keys::shopItem(keys::formationItemId(side.formation)))
                value = 1;
        // With teams 3 and 5, the shop keys of both teams get 1, and a listed shop key for a team
        // or formation that neither side chose stays without a value.
        log.settings.emplace_back(key, value);
    }
    // Index 0 is side 1's name, in the same order as the sides.
    for (size_t i = 0; i < 2; ++i) log.names.emplace_back(game::matchNameKeys[i], names[i]);
    return log;
}

// Adds the flicks to the start in the order given. Passed turns leave no event: flick, passed,
// flick gives two.
game::MatchLog refereeLog(const RoomSettings& settings, uint32_t seed,
                          const std::array<std::string, 2>& names,
                          const std::vector<Input>& inputs) {
    game::MatchLog log = startLog(settings, seed, names);
    for (const Input& in : inputs)
        if (in.kind == Input::Kind::Flick) log.events.push_back(flickEvent(in));
    return log;
}

}  // namespace online
