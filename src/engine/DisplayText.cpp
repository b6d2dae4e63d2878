/*
 * Filters text down to characters fit for drawing and finds where characters start in UTF-8. The
 * filter decodes one code point at a time, tests it, and copies its original bytes rather than
 * encoding it again. The boundary search trusts its input to be valid and only tells leading bytes
 * from continuation bytes.
 */
#include "engine/DisplayText.h"

#include <cstdint>

namespace engine {

namespace {

// The code point at `i` and its length, or length 0 when the bytes there are no valid UTF-8.
struct Decoded {
    uint32_t code = 0;
    size_t length = 0;
};

Decoded decode(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return {};
    // The mask strips the length bits from the first byte; each continuation byte then adds six
    // bits. For 0xC3 0xA9 that is 3, then 3 * 64 + 0x29 = 0xE9.
    uint32_t code = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: a code below its entry would have fitted in fewer bytes, so that spelling
    // is invalid.
    static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = code < smallest[n];
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return {};
    return {code, n};
}

bool dropped(uint32_t c, bool keepLineBreaks) {
    if (c == '\n') return !keepLineBreaks;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;  // control characters
    // Marks and embeddings that turn the direction of what follows.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string displayable(const std::string& utf8, bool keepLineBreaks, size_t maxCharacters) {
    std::string out;
    out.reserve(std::min(utf8.size(), maxCharacters * 4));
    size_t kept = 0;
    for (size_t i = 0; i < utf8.size() && kept < maxCharacters;) {
        Decoded d = decode(utf8, i);
        if (d.length == 0) {  // not UTF-8: skip the byte
            // Moving on by a single byte lets a valid character right after a broken sequence
            // still be found.
            ++i;
            continue;
        }
        // Dropped characters do not count towards the limit.
        if (!dropped(d.code, keepLineBreaks)) {
            out.append(utf8, i, d.length);
            ++kept;
        }
        i += d.length;
    }
    return out;
}

size_t characterBoundary(const std::string& utf8, size_t characters) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        // Tested only on a leading byte, so a cut here never splits a character; asking for more
        // characters than there are gives the full size.
        if (seen == characters) return i;
        ++seen;
    }
    return utf8.size();
}

}  // namespace engine
