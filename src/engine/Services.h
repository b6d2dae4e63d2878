#pragma once

#include <cstdint>

namespace engine {

struct Clock;
class Display;
class InputState;
class LogBuffer;
class PhysicsWorld;
class PrefsStore;
class RandomSource;
class SceneManager;
class SequenceScheduler;
class SoundOutput;
class SystemServices;
class UiSystem;
class World;

// What the running engine hands over as it is made, and takes back as it goes: its
// services, which the static facades (Time, Debug, Random, Input, Prefs, Scenes, Screen, the
// physics queries, the listener) and the engine's own parts speak to. None of them reaches up
// to the engine that owns them (engine/Engine.h).
struct Services {
    Clock& clock;
    RandomSource& random;
    LogBuffer& log;
    PrefsStore* prefs;  // made just after the hand-over, so that its opening is logged
    SystemServices& system;
    InputState& input;
    SceneManager& scenes;
    PhysicsWorld& physics;
    SequenceScheduler& sequences;
    World& world;
    UiSystem& ui;
    Display& display;
    SoundOutput& sound;
    // A number naming this engine's run, which no other engine of the process shares: what a
    // run remembers outside its objects is kept under it, and starts afresh with a new engine.
    uint64_t run;
};

namespace detail {
extern const Services* running;
[[noreturn]] void noEngine();
void handOver(const Services* services);  // the engine's, as it is made; null as it goes
}  // namespace detail

inline bool hasServices() {
    return detail::running != nullptr;
}
// The running engine's services; used before an engine is made, says so and stops.
inline const Services& services() {
    if (!detail::running) detail::noEngine();
    return *detail::running;
}

}  // namespace engine
