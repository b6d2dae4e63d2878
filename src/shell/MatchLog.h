#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// A match as its inputs: the saved settings it starts from, the seed of its chances, and what
// happened in each turn, each turn closed by a digest of the match's state. Played again from
// the same start with the same inputs, the match reaches the same digests on every build and
// at every screen size: a flick is kept in the pitch's own units, as the match received it.
//
// On disk and in the store it is a few hundred bytes: "TFML", a version byte, the seed, the
// settings (values only, in the version's order), the events (each a tick delta, a kind and
// its fields, as variable-length integers) and a checksum of everything before it.
struct MatchLog {
    static constexpr uint8_t version = 1;

    // A drag is kept to 1/1024 of a pitch unit, up to this length (longer drags flick alike).
    static constexpr float dragUnit = 1.0f / 1024;
    static constexpr float longestDrag = 16;

    enum class Kind : uint8_t {
        Flick = 1,      // a human side's flick: disc, drag, held
        CpuFlick = 2,   // the CPU's flick: disc and a digest of its impulse, a check only
        Formation = 3,  // a side changed its formation during the match
        Turn = 4,       // a turn began: the digest of the state the last one left
        End = 5,        // the match ended: the final digest and score
    };
    struct Event {
        uint32_t tick = 0;  // frames of match time since the scene began
        Kind kind = Kind::Turn;
        uint8_t side = 0;              // 1 or 2
        uint8_t disc = 0;              // the disc's place in its side; the formation for Formation
        int32_t dragX = 0, dragY = 0;  // in dragUnit, from the disc toward the finger
        uint32_t heldTicks = 0;        // from the press to the release
        bool ranOut = false;           // Turn: the last turn's time ran out unplayed
        bool crazy = false;            // Flick: out of its side's turn, as crazy mode allows
        uint32_t digest = 0;           // Turn, End, CpuFlick
        uint32_t goals1 = 0, goals2 = 0;  // End: each side's goals
        bool operator==(const Event&) const = default;
    };

    uint32_t seed = 0;
    std::string scene;  // the scene the match plays in
    // Saved number keys as read at the start; empty for a key the store did not hold.
    std::vector<std::pair<std::string, std::optional<int32_t>>> settings;
    std::vector<std::pair<std::string, std::string>> names;  // the two names shown
    std::vector<Event> events;

    bool operator==(const MatchLog&) const = default;

    // A setting as the log keeps it; 0 for one absent.
    int32_t setting(const std::string& key) const;
    // The last event's digest (the End's, in a whole log); 0 in an empty one.
    uint32_t finalDigest() const;
    int turns() const;
};

// The saved keys a match reads at its start, in the order version 1 keeps them. The keys
// named after a team are those of `teams`, the three sides' teams as read (0 for none).
std::vector<std::string> matchSettingKeys(const std::vector<int32_t>& teams);
inline constexpr const char* matchNameKeys[] = {"ProfileName", "aiName"};

std::string encode(const MatchLog& log);
// A log read back, or why it cannot be: damaged, cut short, or of another version.
struct ReadLog {
    std::optional<MatchLog> log;
    std::string error;
};
ReadLog decode(std::string_view bytes);

// A drag as the log keeps it, and back: what the match applies, live or replayed.
std::pair<int32_t, int32_t> dragInLogUnits(float x, float y);
std::pair<float, float> dragFromLogUnits(int32_t x, int32_t y);

// The store keeps logs as text.
std::string toBase64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

// A digest as the logs and their reports write it: eight hex digits.
std::string hexDigest(uint32_t digest);

// A fast hash of a match's state: positions, velocities, score, clock.
class StateDigest {
  public:
    void add(float v);
    void add(int64_t v);
    uint32_t value() const { return static_cast<uint32_t>(h_ ^ (h_ >> 32)); }

  private:
    uint64_t h_ = 1469598103934665603ull;
    void addBytes(const void* p, size_t n);
};

}  // namespace game
