#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    bool drive = false;
    bool window = false;  // a window even in drive mode
    std::optional<int> width, height;
    std::array<int, 4> insets{};  // left, top, right, bottom: a phone's safe insets, in pixels
    std::optional<int> dpi;       // the display's dots per inch, over what the platform says
    uint32_t seed = 1;
    std::optional<std::string> prefsPath;
    int fps = 60;
    std::optional<std::string> scene;
    std::optional<std::string> replay;  // a match log to play again
    bool referee = false;               // plays the game server's logs from stdin (Replay.h)
    std::optional<std::string> server;  // the game server for online play, ws://host:port/play
    std::optional<std::string> room;    // a friend's room to join, from their link
    bool verbose = false;
    bool offline = false;
    bool dev = false;  // developer switch: testing shortcuts such as the tournament's W and L
    bool help = false;

    bool usesWindow() const { return drive ? window : !headless; }
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the line was good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace app
