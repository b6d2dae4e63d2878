/*
 * Turns a match log into compact bytes and back, and supplies the text form, drag units and state
 * hash that go with it. encode writes the fields in a fixed order and closes them with a checksum;
 * decode checks the frame first, then reads the same order through a bounds-checked reader and
 * gives a reason when it stops. Setting keys are not stored: both sides rely on the order of
 * matchSettingKeys, which decode rebuilds from the team values it has just read. A change to a
 * written field or its order therefore has to be made on both sides.
 */
#include "shell/MatchLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/SavedKeys.h"

namespace game {

namespace {

constexpr char magic[] = {'T', 'F', 'M', 'L'};
constexpr int formationsKept = 5;

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. The right shift gives all ones for a negative value, so -3 becomes -6 ^
// -1 = 5.
uint64_t zigzag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}

// 32-bit FNV-1a. The bytes are taken as unsigned, so the sum does not depend on whether char is
// signed.
uint32_t checksum(std::string_view bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

class Writer {
  public:
    void byte(uint8_t b) { out += static_cast<char>(b); }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 is written
    // as 0xAC 0x02.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<uint8_t>(v));
    }
    void signedVarint(int64_t v) { varint(zigzag(v)); }
    void u32(uint32_t v) {
        // Lowest byte first, by shifts, so the bytes are the same whatever the machine's own byte
        // order.
        for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void text(const std::string& s) {
        varint(s.size());
        out += s;
    }
    std::string out;
};

class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool byte(uint8_t& b) {
        if (at_ >= in_.size()) return false;
        b = static_cast<uint8_t>(in_[at_++]);
        return true;
    }
    // Fails when the input ends inside a number, or when ten bytes in a row all say that more
    // follow.
    bool varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b;
            if (!byte(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    template <class T>
    bool bounded(T& v, uint64_t most) {
        uint64_t raw;
        // The limit is tested on the full 64-bit number, before the cast could cut it down to a
        // smaller one that passes.
        if (!varint(raw) || raw > most) return false;
        v = static_cast<T>(raw);
        return true;
    }
    bool signedVarint(int32_t& v) {
        uint64_t raw;
        if (!varint(raw)) return false;
        // Undoes zigzag: 5 gives 2 ^ -1 = -3. The result is held in 64 bits so that the range test
        // sees its true size.
        int64_t wide = static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
        if (wide < INT32_MIN || wide > INT32_MAX) return false;
        v = static_cast<int32_t>(wide);
        return true;
    }
    bool u32(uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!byte(b)) return false;
            v |= static_cast<uint32_t>(b) << (8 * i);
        }
        return true;
    }
    bool text(std::string& s, size_t most) {
        size_t n;
        // Compares with the bytes left rather than adding n to at_, which never passes the end, so
        // the subtraction cannot wrap.
        if (!bounded(n, most) || in_.size() - at_ < n) return false;
        s.assign(in_.substr(at_, n));
        at_ += n;
        return true;
    }
    bool done() const { return at_ == in_.size(); }

  private:
    std::string_view in_;
    size_t at_ = 0;
};

// A kind's byte holds the side and two flags above the kind.
constexpr uint8_t kindMask = 0x0f, sideShift = 4, ranOutBit = 0x40, crazyBit = 0x80;

void writeEvent(Writer& w, const MatchLog::Event& e, uint32_t& lastTick) {
    // Ticks must not go backwards. Ticks 100 and 420 are written as 100 and 320; a step back would
    // wrap to a number that readEvent refuses.
    w.varint(e.tick - lastTick);
    lastTick = e.tick;
    // The kind takes the low four bits, the side the next two. A crazy flick by side 2 is 0x01 |
    // 0x20 | 0x80 = 0xA1.
    w.byte(static_cast<uint8_t>(static_cast<uint8_t>(e.kind) | (e.side & 3) << sideShift |
                                (e.ranOut ? ranOutBit : 0) | (e.crazy ? crazyBit : 0)));
    // Only the fields listed for a kind are kept. One set on another kind of event is lost, and
    // the event read back then differs from the one written.
    switch (e.kind) {
        case MatchLog::Kind::Flick:
            w.byte(e.disc);
            w.signedVarint(e.dragX);
            w.signedVarint(e.dragY);
            w.varint(e.heldTicks);
            break;
        case MatchLog::Kind::CpuFlick:
            w.byte(e.disc);
            w.u32(e.digest);
            break;
        case MatchLog::Kind::Formation:
            w.byte(e.disc);
            break;
        case MatchLog::Kind::Turn:
            w.u32(e.digest);
            break;
        case MatchLog::Kind::End:
            w.u32(e.digest);
            w.varint(e.goals1);
            w.varint(e.goals2);
            break;
    }
}

bool readEvent(Reader& r, MatchLog::Event& e, uint32_t& lastTick) {
    uint32_t delta;
    uint8_t head;
    // The largest delta allowed is what still fits above lastTick, so the running tick cannot
    // overflow.
    if (!r.bounded(delta, UINT32_MAX - lastTick) || !r.byte(head)) return false;
    e.tick = lastTick += delta;
    uint8_t kind = head & kindMask;
    // The four bits can hold 0 to 15, so the range is checked before the cast to Kind.
    if (kind < 1 || kind > 5) return false;
    e.kind = static_cast<MatchLog::Kind>(kind);
    e.side = (head >> sideShift) & 3;
    e.ranOut = head & ranOutBit;
    e.crazy = head & crazyBit;
    switch (e.kind) {
        case MatchLog::Kind::Flick: {
            // 16 units of 1/1024 each way: neither axis may pass 16384.
            constexpr auto most = static_cast<int32_t>(MatchLog::longestDrag / MatchLog::dragUnit);
            // The && chain reads from left to right, so its order must match writeEvent's.
            return r.byte(e.disc) && r.signedVarint(e.dragX) && r.signedVarint(e.dragY) &&
                   std::abs(e.dragX) <= most && std::abs(e.dragY) <= most &&
                   r.bounded(e.heldTicks, UINT32_MAX) && (e.side == 1 || e.side == 2);
        }
        case MatchLog::Kind::CpuFlick:
            return r.byte(e.disc) && r.u32(e.digest);
        case MatchLog::Kind::Formation:
            return r.byte(e.disc) && (e.side == 1 || e.side == 2);
        case MatchLog::Kind::Turn:
            return r.u32(e.digest);
        case MatchLog::Kind::End:
            return r.u32(e.digest) && r.bounded(e.goals1, 999) && r.bounded(e.goals2, 999);
    }
    return false;
}

// The keys whose values a version-1 log holds before the team-dependent ones.
constexpr const char* fixedKeys[] = {
    keys::GameMode,           keys::IsLeague,           keys::IsCrazyMode,
    keys::IsTournament,       keys::IsPenalty,          keys::PlayerFlag,
    keys::Player2Flag,        keys::OpponentFlag,       keys::PlayerFormation,
    keys::Player2Formation,   keys::OpponentFormation,  keys::GameTime,
    keys::GameField,          keys::LeagueID,           keys::LeagueDuration,
    keys::LeaguePrize,        keys::TorunamentLevel,    keys::CpuLevel,
    keys::TournamentCpuLevel, keys::ProfileAvatarIndex, keys::aiAvatarIndex,
};
constexpr size_t teamKeys = 3;  // the flags above, at 5, 6 and 7
// decode takes the teams from these places to name the last keys, so moving the flags within
// fixedKeys means changing this index too.
constexpr size_t firstTeamKey = 5;

}  // namespace

// With three teams this gives 21 fixed keys, two for each of 5 formations and one per team: 34.
// Two sides with the same team give the same key twice, which keeps the count steady.
std::vector<std::string> matchSettingKeys(const std::vector<int32_t>& teams) {
    std::vector<std::string> out(std::begin(fixedKeys), std::end(fixedKeys));
    for (int f = 0; f < formationsKept; ++f) {
        out.push_back(keys::shopFormation(f));
        out.push_back(keys::shopItem(keys::formationItemId(f)));
    }
    for (int32_t team : teams) out.push_back(keys::shopItem(keys::teamItemId(team)));
    return out;
}

int32_t MatchLog::setting(const std::string& key) const {
    // The first match wins; a repeated team key is found at its earlier place.
    for (const auto& [k, v] : settings)
        if (k == key) return v.value_or(0);
    return 0;
}

uint32_t MatchLog::finalDigest() const {
    return events.empty() ? 0 : events.back().digest;
}

int MatchLog::turns() const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const Event& e) { return e.kind == Kind::Turn; }));
}

// Settings must already stand in the order of matchSettingKeys, since only their values are
// written. To be read back, the scene may take 64 bytes, each name 256, and the events may number
// 1048576.
std::string encode(const MatchLog& log) {
    Writer w;
    w.out.append(magic, sizeof magic);
    w.byte(MatchLog::version);
    w.u32(log.seed);
    w.text(log.scene);
    w.varint(log.settings.size());
    // 0 for a key the store did not hold, the value's zigzag code + 1 for one it did.
    for (const auto& [key, value] : log.settings) w.varint(value ? zigzag(*value) + 1 : 0);
    for (const char* key : matchNameKeys) {
        // Names go out in the order of matchNameKeys, whatever their order in the log; a missing
        // one is written as empty text, so decode can count on both.
        auto it = std::find_if(log.names.begin(), log.names.end(),
                               [&](const auto& n) { return n.first == key; });
        w.text(it == log.names.end() ? std::string() : it->second);
    }
    w.varint(log.events.size());
    uint32_t lastTick = 0;
    for (const auto& e : log.events) writeEvent(w, e, lastTick);
    // The sum is worked out before its own four bytes are appended, and covers the magic and
    // version as well.
    w.u32(checksum(w.out));
    return w.out;
}

ReadLog decode(std::string_view bytes) {
    constexpr size_t header = sizeof magic + 1;
    // The length test comes first: nine bytes, five of header and four of checksum, are the least
    // that the reads below need.
    if (bytes.size() < header + 4 || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
        return {std::nullopt, "not a match log"};
    // Tested before the checksum, so a log of another version is reported as such and not as
    // damaged.
    if (static_cast<uint8_t>(bytes[sizeof magic]) != MatchLog::version)
        return {std::nullopt, "a match log of version " +
                                  std::to_string(static_cast<uint8_t>(bytes[sizeof magic])) +
                                  ", this game reads version " + std::to_string(MatchLog::version)};
    std::string_view body = bytes.substr(0, bytes.size() - 4);
    uint32_t stored;
    Reader tail(bytes.substr(bytes.size() - 4));
    tail.u32(stored);
    if (stored != checksum(body)) return {std::nullopt, "the match log is damaged or cut short"};

    Reader r(body.substr(header));
    MatchLog log;
    size_t settingCount;
    // The limit on the count also bounds the vector made from it below.
    if (!r.u32(log.seed) || !r.text(log.scene, 64) || !r.bounded(settingCount, 256))
        return {std::nullopt, "the match log's start is unreadable"};
    std::vector<std::optional<int32_t>> values(settingCount);
    for (auto& v : values) {
        uint64_t code;
        // INT32_MIN has the zigzag code 4294967295, so the largest code is 4294967296, one more
        // than 32 bits hold; hence the 64-bit variable.
        if (!r.bounded(code, zigzag(INT32_MIN) + 1))
            return {std::nullopt, "the match log's settings are unreadable"};
        if (code == 0) continue;
        // Takes off the 1 that marks a held value: a stored 6 becomes 5, which stands for -3.
        --code;
        v = static_cast<int32_t>(static_cast<int64_t>(code >> 1) ^ -static_cast<int64_t>(code & 1));
    }
    std::vector<int32_t> teams;
    // The team values must be known before the key names can be built. A log with too few settings
    // ends the loop early and is refused by the count check below.
    for (size_t i = firstTeamKey; i < firstTeamKey + teamKeys && i < values.size(); ++i)
        teams.push_back(values[i].value_or(0));
    std::vector<std::string> names = matchSettingKeys(teams);
    // Equal counts are what make names[i] valid for every value in the loop that follows.
    if (names.size() != settingCount)
        return {std::nullopt, "the match log holds " + std::to_string(settingCount) +
                                  " settings where its version has " +
                                  std::to_string(names.size())};
    for (size_t i = 0; i < settingCount; ++i) log.settings.emplace_back(names[i], values[i]);
    for (const char* key : matchNameKeys) {
        std::string name;
        if (!r.text(name, 256)) return {std::nullopt, "the match log's names are unreadable"};
        log.names.emplace_back(key, name);
    }
    size_t eventCount;
    // Checked before the resize, so a wrong count cannot ask for more than 1048576 events.
    if (!r.bounded(eventCount, 1u << 20))
        return {std::nullopt, "the match log's turns are unreadable"};
    uint32_t lastTick = 0;
    log.events.resize(eventCount);
    for (size_t i = 0; i < eventCount; ++i)
        if (!readEvent(r, log.events[i], lastTick))
            return {std::nullopt,
                    "the match log's event " + std::to_string(i + 1) + " is unreadable"};
    if (!r.done()) return {std::nullopt, "the match log has bytes past its end"};
    return {std::move(log), ""};
}

std::pair<int32_t, int32_t> dragInLogUnits(float x, float y) {
    float length = std::sqrt(x * x + y * y);
    // Scales both axes by one factor, so a long drag keeps its direction: (12, 16) has length 20,
    // is scaled by 0.8 to (9.6, 12.8) and kept as (9830, 13107).
    float keep = length > MatchLog::longestDrag ? MatchLog::longestDrag / length : 1.0f;
    auto unit = [&](float v) {
        // lround has no meaningful result for NaN or infinity, so such an axis counts as 0.
        if (!std::isfinite(v)) return 0;
        return static_cast<int32_t>(std::lround(v * keep / MatchLog::dragUnit));
    };
    return {unit(x), unit(y)};
}

std::pair<float, float> dragFromLogUnits(int32_t x, int32_t y) {
    // The unit is a power of two, so a float holds the product exactly for the drags a log may
    // keep.
    return {static_cast<float>(x) * MatchLog::dragUnit, static_cast<float>(y) * MatchLog::dragUnit};
}

namespace {
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string toBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits, read out as four groups of six. The casts to unsigned keep a
        // byte above 0x7f from spreading its sign over the other bits.
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        // One byte left at the end gives two characters and two '=', two bytes give three and one.
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    uint32_t n = 0;
    int bits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '=') {
            // Padding may stand only in the last two places.
            if (i + 2 < text.size()) return std::nullopt;
            continue;
        }
        const char* at = std::strchr(alphabet, c);
        // strchr also finds the alphabet's closing zero, so a zero character in the text has to be
        // refused by itself.
        if (!at || c == '\0') return std::nullopt;
        n = (n << 6) | static_cast<uint32_t>(at - alphabet);
        bits += 6;
        // At most six bits wait from before, so one more character completes at most one byte.
        // Bits left at the end are padding and are dropped.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((n >> bits) & 0xff);
        }
    }
    return out;
}

std::string hexDigest(uint32_t digest) {
    char out[16];
    std::snprintf(out, sizeof out, "%08x", digest);
    return out;
}

// 64-bit FNV-1a over the value's bytes as they lie in memory. Each step builds on the last, so two
// digests agree only when the same values are added in the same order.
void StateDigest::addBytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
}
void StateDigest::add(float v) {
    if (v == 0) v = 0;  // -0 and +0 are one state
    addBytes(&v, sizeof v);
}
void StateDigest::add(int64_t v) {
    addBytes(&v, sizeof v);
}

}  // namespace game
