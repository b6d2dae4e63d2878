#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Prefs.h"

namespace engine {
class Engine;
}

namespace app {

// The automation driver: one JSON command per line in, one JSON answer per line out. Every
// frame it runs lasts exactly 1/fps s, so the same seed and commands give the same answers.
class Driver {
  public:
    using Json = nlohmann::json;

    // What the presentation layer adds; each is optional and answers empty until it exists.
    struct Hooks {
        std::function<void(double dt)> runFrame;  // default: engine.frame(dt)
        std::function<bool(const std::string& path, std::string& error)> screenshot;
    };

    Driver(engine::Engine& engine, int fps, Hooks hooks = {});

    // Answers one line. Bad input gets ok:false with a reason and changes nothing.
    std::string handle(const std::string& line);
    // Answers a line only if it looks at the game and changes nothing (scene, ui, state,
    // objects, prefs, prefs_get, log, sounds, rumbles, timescale): the page's script looks so
    // while the game plays in real time. Other commands get ok:false.
    std::string look(const std::string& line);
    // Serves lines until end of input or a quit.
    void serve(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

  private:
    std::string respond(const std::string& line, bool lookOnly);
    Json dispatch(const Json& command);
    Json stepFrames(long long frames);
    Json frameInfo() const;
    Json saved(engine::SaveResult result) const;
    void frame();
    engine::Vec2 toScreen(engine::Vec2 p, bool screenSpace) const;

    Json cmdStep(const Json& c);
    Json cmdUntil(const Json& c);
    Json cmdScene(const Json& c);
    Json cmdLoad(const Json& c);
    Json cmdPress(const Json& c);
    Json cmdPointer(const Json& c);
    Json cmdTouch(const Json& c);
    Json cmdDrag(const Json& c);
    Json cmdKey(const Json& c);
    Json cmdType(const Json& c);
    Json cmdWheel(const Json& c);
    Json cmdObjects(const Json& c);
    Json cmdTeleport(const Json& c);
    Json cmdUi(const Json& c);
    Json cmdState(const Json& c);
    Json cmdPrefs(const Json& c);
    Json cmdPrefsGet(const Json& c);
    Json cmdPrefsSet(const Json& c);
    Json cmdPrefsDelete(const Json& c);
    Json cmdLog(const Json& c);
    Json cmdSounds(const Json& c);
    Json cmdRumbles(const Json& c);
    Json cmdTimescale(const Json& c);
    Json cmdScreenshot(const Json& c);
    Json cmdClock(const Json& c);
    Json cmdApp(const Json& c);
    Json cmdAds(const Json& c);     // DriverAds.cpp
    Json cmdOnline(const Json& c);  // DriverOnline.cpp
    Json cmdReplay(const Json& c);
    Json cmdJournal(const Json& c);
    Json cmdQuit(const Json& c);

    engine::Engine& engine_;
    int fps_;
    Hooks hooks_;
    bool quit_ = false;
};

}  // namespace app
