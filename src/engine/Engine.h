#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class AudioBackend;
struct Clock;
class GameObject;
class InputState;
class LogBuffer;
class PhysicsWorld;
class PrefsStore;
class PublishedState;
class RandomSource;
class SceneManager;
class SequenceScheduler;
struct SoundPlay;
class SoundPlays;
class SystemServices;
class UiSystem;
class World;

// Owns every engine service and runs the frame. One engine exists at a time; it hands its
// services to the static facades (Time, Input, Prefs, GameObject::find, ...) and to its own
// parts as it is made (engine/Services.h), and only the program's wiring speaks to it.
class Engine {
  public:
    struct Options {
        uint32_t seed = 1;
        std::string prefsPath;                  // empty: an in-memory store
        std::optional<int> prefsBusyTimeoutMs;  // waiting for a locked store; empty: the store's
        std::string prefsVfs;     // the SQLite file layer under the store; empty: the platform's
        std::string cacheFolder;  // where made pictures and sounds are kept; empty: nowhere
        bool verbose = false;
        int screenWidth = 1920;
        int screenHeight = 1080;
    };

    Engine();
    explicit Engine(const Options& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();
    // A number naming this engine's run, which no other engine of the process shares: what a
    // run remembers outside its objects is kept under it, and starts afresh with a new engine.
    uint64_t runNumber() const { return run_; }

    // One frame, in the numbered steps of docs/engine.md: scene change, input, time, fixed
    // physics steps, earlyUpdate, pointer events, start, update, timed sequences, lateUpdate,
    // render, then end-of-frame destruction.
    // `draw` false leaves out step 11 (a frame run ahead, whose picture no one sees).
    void frame(double realDt, bool draw = true);

    // The services, each declared in a header of its own: a user includes what it uses.
    Clock& clock();
    RandomSource& random();
    LogBuffer& log();
    PrefsStore& prefs();
    SystemServices& system();
    InputState& input();
    SceneManager& scenes();
    PhysicsWorld& physics();
    SequenceScheduler& sequences();
    World& world();

    const std::string& cacheFolder() const { return cacheFolder_; }

    // The screen, as its service keeps it (engine/Display.h).
    int screenWidth() const;
    int screenHeight() const;
    void setScreenSize(int w, int h);
    float displayDensity() const;
    void setDisplayDensity(float pixelsPerDp);
    Vec2 bannerStrips() const;
    void setBannerStrips(Vec2 topBottom);
    Edges safeInsets() const;
    void setSafeInsets(Edges insets);

    // Step 11 of the frame: drawing, supplied by the presentation layer.
    void setRenderer(std::function<void()> render) { render_ = std::move(render); }
    UiSystem& ui();

    // The sound, as its service keeps it (SoundOutput, engine/Audio.h).
    float masterVolume() const;
    void setMasterVolume(float v);

    // A phone's life cycle. Background: every live component hears `onApplicationPause(true)`,
    // the sound goes quiet and the store is checkpointed; foreground: `onApplicationPause(false)`
    // and the sound comes back at the game's volume. Low memory: the handlers drop what they
    // can make again.
    // Focus lost: every press in progress ends (a window that loses focus may never hear the
    // release), as it does going to the background and at a change of scene.
    // Foreground and focus gained: the player is back at this game, which takes its saves
    // back if another game took them meanwhile (`PrefsStore::comeBack`).
    enum class AppEvent { Background, Foreground, LowMemory, FocusLost, FocusGained };
    void appEvent(AppEvent event);
    bool inBackground() const { return background_; }
    void addLowMemoryHandler(std::function<void()> handler) {
        lowMemoryHandlers_.push_back(std::move(handler));
    }
    AudioBackend& audio();
    void setAudioBackend(std::unique_ptr<AudioBackend> backend);
    void recordSound(SoundPlay play);
    const SoundPlays& soundPlays() const;

    PublishedState collectState();
    GameObject* objectById(uint64_t id);

  private:
    void applyPendingScene();
    void runFixedSteps();
    void dispatchPointer();
    void cancelPresses();

    static Engine* current_;
    static inline uint64_t lastRun_ = 0;
    uint64_t run_ = ++lastRun_;

    // The services themselves live in Engine.cpp, so that a change to any of them recompiles
    // only what uses it.
    struct Parts;
    std::unique_ptr<Parts> s_;

    std::string cacheFolder_;
    uint64_t pressedObject_ = 0;
    bool background_ = false;
    std::vector<std::function<void()>> lowMemoryHandlers_;
    std::function<void()> render_;
};

}  // namespace engine
