#pragma once

#include <algorithm>
#include <chrono>
#include <string>

namespace server {

// So many a second, with a burst allowed before the rate holds.
struct Rate {
    double perSecond = 1;
    double burst = 1;
};

class TokenBucket {
  public:
    TokenBucket() = default;
    TokenBucket(Rate rate, std::chrono::steady_clock::time_point now)
        : rate_(rate), tokens_(rate.burst), at_(now) {}
    // One more, if the rate allows it now.
    bool take(std::chrono::steady_clock::time_point now) {
        double seconds = std::chrono::duration<double>(now - at_).count();
        at_ = now;
        tokens_ = std::min(rate_.burst, tokens_ + std::max(seconds, 0.0) * rate_.perSecond);
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }

  private:
    Rate rate_;
    double tokens_ = 0;
    std::chrono::steady_clock::time_point at_{};
};

// 128 bits from the system's generator, as 32 hex digits.
std::string randomHex(size_t bytes = 16);
// A 32-bit number from the same generator.
uint32_t randomWord();
// SHA-256 of the text, as hex: a token is kept only so.
std::string sha256Hex(const std::string& text);
// Whether two texts are equal, in a time that does not depend on where they differ.
bool sameSecret(const std::string& a, const std::string& b);

}  // namespace server
