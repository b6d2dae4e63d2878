#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine {

// Text as it may be put on screen, whatever a saved value holds: invalid UTF-8, control
// characters (but line breaks where lines are kept) and direction marks are dropped, and at
// most `maxCharacters` characters remain.
inline constexpr size_t kMaxDisplayCharacters = 1000;
std::string displayable(const std::string& utf8, bool keepLineBreaks = false,
                        size_t maxCharacters = kMaxDisplayCharacters);

// The longest start of `text` that, followed by an ellipsis, fits `fits`; the text itself when
// it fits whole. `fits` measures a candidate.
template <class Fits>
std::string cutToFit(const std::string& text, Fits fits);

// The byte offset where character number `characters` of valid UTF-8 starts (or its end).
size_t characterBoundary(const std::string& utf8, size_t characters);

template <class Fits>
std::string cutToFit(const std::string& text, Fits fits) {
    if (fits(text)) return text;
    static const std::string ellipsis = "\u2026";
    size_t lo = 0, hi = 0;
    for (char c : text) hi += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // The most characters that fit with the ellipsis: binary search, since widths only grow.
    while (lo < hi) {
        size_t mid = (lo + hi + 1) / 2;
        if (fits(text.substr(0, characterBoundary(text, mid)) + ellipsis))
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.substr(0, characterBoundary(text, lo)) + ellipsis;
}

}  // namespace engine
