/*
 * Makes random hex strings, random words and SHA-256 hashes. The random functions share one filler
 * and the hex ones one formatter, and a failing source throws instead of giving a short value.
 */
#include "Limits.h"

#include <sys/random.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <openssl/evp.h>

namespace server {

namespace {
void fill(unsigned char* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        // getrandom may return fewer bytes than asked for, so the loop goes on from where it
        // stopped.
        ssize_t r = getrandom(out + got, n - got, 0);
        if (r < 0) throw std::runtime_error("the system's random generator failed");
        got += static_cast<size_t>(r);
    }
}
std::string hexOf(const unsigned char* p, size_t n) {
    std::string s;
    // Two digits and the closing zero: the byte 10 becomes "0a".
    char b[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", p[i]);
        s += b;
    }
    return s;
}
}  // namespace

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    fill(raw.data(), raw.size());
    return hexOf(raw.data(), raw.size());
}

uint32_t randomWord() {
    unsigned char raw[4];
    fill(raw, sizeof raw);
    // The first byte is the lowest: 1, 2, 0, 0 gives 513.
    return uint32_t{raw[0]} | uint32_t{raw[1]} << 8 | uint32_t{raw[2]} << 16 |
           uint32_t{raw[3]} << 24;
}

std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr))
        throw std::runtime_error("SHA-256 failed");
    return hexOf(digest, length);
}

bool sameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // Differences gather over the whole text instead of ending the loop at the first one.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace server
