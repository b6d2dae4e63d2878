/*
 * Turns the program's arguments into a set of options, or into an error text for the first
 * argument it can't accept. A single pass goes through the list from left to right; switches set a
 * flag, while the other options also take the argument after them and check it with the small
 * parsers at the top. Parsing stops at the first error, so options read before it are already
 * filled in and the caller has to look at the error before using them. An option given twice keeps
 * its last value.
 */
#include "app/CommandLine.h"

#include "online/Protocol.h"

#include <charconv>

namespace app {

namespace {
// The whole text has to be the number: "12" passes, but "12px" fails because parsing stops before
// the end, and so do an empty text, a leading space and a number too big for T. After a failure
// `out` may still have changed, as "12px" leaves 12 in it.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "800x600x2" fails because "600x2"
// is not a number.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 16384 && h <= 16384;
}
// Four whole numbers from 0 to 4096, comma separated.
bool parseInsets(const std::string& text, std::array<int, 4>& out) {
    size_t from = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The last number runs to the end of the text, so a fifth one, as in "1,2,3,4,5", leaves
        // "4,5" here and is refused.
        size_t comma = i + 1 < out.size() ? text.find(',', from) : text.size();
        if (comma == std::string::npos) return false;
        if (!parseNumber(text.substr(from, comma - from), out[i]) || out[i] < 0 || out[i] > 4096)
            return false;
        from = comma + 1;
    }
    return true;
}
}  // namespace

const char* usageText() {
    return "usage: tablefootball [--headless] [--drive [--window]] [--size WxH] [--insets "
           "L,T,R,B]\n"
           "                     [--dpi N] [--seed N] [--prefs PATH] [--fps N] [--scene NAME]\n"
           "                     [--replay FILE] [--referee] [--server URL] [--room CODE]\n"
           "                     [--offline] [--verbose] [--dev] [--help]\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value, so the loop doesn't read it again as an option. On false the
        // error is already set and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--drive")
            o.drive = true;
        else if (a == "--window")
            o.window = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--dev")
            o.dev = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--size") {
            if (!value(v)) return r;
            int w = 0, h = 0;
            if (!parseSize(v, w, h)) {
                r.error = "--size takes WIDTHxHEIGHT, each 64 to 16384, got \"" + v + "\"";
                return r;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--insets") {
            if (!value(v)) return r;
            if (!parseInsets(v, o.insets)) {
                r.error = "--insets takes LEFT,TOP,RIGHT,BOTTOM, each 0 to 4096, got \"" + v + "\"";
                return r;
            }
        } else if (a == "--dpi") {
            if (!value(v)) return r;
            // Checked in a local first, so a refused value never reaches the options; `--seed` and
            // `--fps` parse straight into theirs.
            int dpi = 0;
            if (!parseNumber(v, dpi) || dpi < 60 || dpi > 1000) {
                r.error = "--dpi takes a whole number from 60 to 1000, got \"" + v + "\"";
                return r;
            }
            o.dpi = dpi;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!parseNumber(v, o.seed)) {
                r.error = "--seed takes a whole number from 0 to 4294967295, got \"" + v + "\"";
                return r;
            }
        } else if (a == "--fps") {
            if (!value(v)) return r;
            if (!parseNumber(v, o.fps) || o.fps < 10 || o.fps > 1000) {
                r.error = "--fps takes a whole number from 10 to 1000, got \"" + v + "\"";
                return r;
            }
        } else if (a == "--prefs") {
            if (!value(v)) return r;
            o.prefsPath = v;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (a == "--replay") {
            if (!value(v)) return r;
            o.replay = v;
        } else if (a == "--referee") {
            // A referee run is always headless, without `--headless` being given.
            o.referee = true;
            o.headless = true;
        } else if (a == "--server") {
            if (!value(v)) return r;
            // Searching back from position 0 matches only at the very start of the text.
            if (v.rfind("ws://", 0) != 0 && v.rfind("wss://", 0) != 0) {
                r.error =
                    "--server takes a ws:// or wss:// address, got \"" + v.substr(0, 80) + "\"";
                return r;
            }
            o.server = v;
        } else if (a == "--room") {
            if (!value(v)) return r;
            // The normal form serves only as a test here; the room is kept as it was typed.
            if (online::normalRoomCode(v).empty()) {
                r.error =
                    "--room takes a room's code of six letters, got \"" + v.substr(0, 20) + "\"";
                return r;
            }
            o.room = v;

        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    return r;
}

}  // namespace app
