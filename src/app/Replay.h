#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// Asks for the match log in `bytes` to be played again and loads its scene; empty, or why it
// cannot be (damaged, of another version, cut short, of no match scene).
std::string watchLog(engine::Engine& engine, std::string_view bytes);
std::string watchLogFile(engine::Engine& engine, const std::string& path);

// Plays the watched match to its end headless, as fast as it runs, and says on stdout whether
// every turn reached the log's digest (0) or where the first one parted from it (1).
int runReplayHeadless(engine::Engine& engine);

// The game server's referee: reads lines of "LOG UNTIL" (a match log in base64, and the tick
// to stop at, 0 for the match's end) from stdin and answers each with one line of JSON, the
// match as the log's inputs play it: {"goals1","goals2","ended","tick","digest"}, or
// {"error"}. Ends at the end of its input.
int runReferee(engine::Engine& engine);

// The running match's journal for the driver: its log so far and how a replay stands.
nlohmann::json journalReport();

}  // namespace app
