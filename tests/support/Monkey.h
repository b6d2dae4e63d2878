#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace testing_support {

// Random input, seeded: taps, drags, swipes, keys, wheel turns, typing and the phone's
// life-cycle events, anywhere on the screen, with a few frames between each. Whatever the
// game does with them (change scenes, quit), it must not fault.
struct MonkeyReport {
    long events = 0;
    long frames = 0;
    double slowestFrameMs = 0;  // wall-clock time of the slowest frame
    std::string slowestScene;   // the scene it ran in
    long quits = 0;             // times the game asked to quit (the scene is loaded again)
};

MonkeyReport runMonkey(engine::Engine& engine, uint32_t seed, long events,
                       const std::string& restartScene);

}  // namespace testing_support
