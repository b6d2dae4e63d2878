#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Driver.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "shell/ProMusicmanager.h"

namespace testing_support {

// The real game's scenes behind an in-process driver, seeded; the store in memory, or in a
// file that a later session (a restart of the program) opens again.
class DriverSession {
  public:
    using Json = nlohmann::json;

    explicit DriverSession(uint32_t seed, const std::string& prefsPath = {},
                           const std::string& prefsVfs = {})
        : engine(options(seed, prefsPath, prefsVfs)), driver(engine, 60) {
        content::boot(engine);
    }
    ~DriverSession() { game::ProMusicmanager::resetForTests(); }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    Json send(const Json& command) {
        if (everyCommand) *everyCommand += "- " + command.dump() + "\n";
        return Json::parse(driver.handle(command.dump()));
    }
    Json state() { return send({{"cmd", "state"}})["state"]; }

    // The common moves of a flow, each through the driver as a player or tester would.
    void set(const std::string& key, int value) {
        send({{"cmd", "prefs_set"}, {"key", key}, {"int", value}});
    }
    int saved(const std::string& key, int missing = 0) {
        Json a = send({{"cmd", "prefs_get"}, {"key", key}});
        return a["exists"] ? a["int"].get<int>() : missing;
    }
    bool exists(const std::string& key) {
        return send({{"cmd", "prefs_get"}, {"key", key}})["exists"];
    }
    bool press(const std::string& name) { return send({{"cmd", "press"}, {"name", name}})["ok"]; }
    void seconds(double s) { send({{"cmd", "step"}, {"seconds", s}}); }
    void frames(int n) { send({{"cmd", "step"}, {"frames", n}}); }
    bool reach(const std::string& scene, double timeout = 10) {
        return send({{"cmd", "until"}, {"scene", scene}, {"timeout", timeout}})["ok"];
    }
    std::string scene() { return send({{"cmd", "scene"}})["scene"]; }
    // The first UI element of that name, or null.
    Json element(const std::string& name) {
        Json list = send({{"cmd", "ui"}, {"name", name}})["elements"];
        return list.empty() ? Json() : list[0];
    }
    std::string text(const std::string& name) {
        Json e = element(name);
        return e.is_null() || !e.contains("text") ? "" : e["text"].get<std::string>();
    }
    bool visible(const std::string& name) {
        Json e = element(name);
        return !e.is_null() && e["active"].get<bool>();
    }
    bool logged(const std::string& fragment, const char* kind = nullptr) {
        Json lines = send({{"cmd", "log"}, {"since", 0}})["lines"];
        for (const Json& l : lines)
            if (l["text"].get<std::string>().find(fragment) != std::string::npos &&
                (!kind || l["kind"] == kind))
                return true;
        return false;
    }
    // The drag that flicks the unit of `tag` nearest behind the ball (or any) straight at it,
    // at full power; sent by the caller.
    Json flickAtBallCommand(const std::string& tag, bool attackRight = true) {
        Json b = send({{"cmd", "objects"}, {"tag", "ball"}})["objects"][0]["position"];
        float bx = b[0], by = b[1];
        Json best;
        float bestD = 1e9f;
        Json units = send({{"cmd", "objects"}, {"tag", tag}})["objects"];
        for (const Json& u : units) {
            if (!u["active"]) continue;
            float ux = u["position"][0], uy = u["position"][1];
            bool behind = attackRight ? ux < bx : ux > bx;
            float d = std::hypot(ux - bx, uy - by) + (behind ? 0 : 100);
            if (d < bestD) bestD = d, best = u;
        }
        float ux = best["position"][0], uy = best["position"][1];
        float dx = bx - ux, dy = by - uy, len = std::max(0.01f, std::hypot(dx, dy));
        return {{"cmd", "drag"},
                {"from", {ux, uy}},
                {"to", {ux - dx / len * 3.2f, uy - dy / len * 3.2f}},
                {"seconds", 0.2}};
    }
    // From the loading screen to the menu, as the program starts without --scene.
    void startGame() {
        engine.scenes().load(0);
        ASSERT_TRUE(reach("Menu-c#", 8));
        frames(30);
    }
    // Presses a button that leads to a scene, then lets what slides in arrive.
    void go(const char* button, const char* scene, double timeout = 2, int settleFrames = 30) {
        ASSERT_TRUE(press(button)) << button;
        ASSERT_TRUE(reach(scene, timeout)) << button << " did not lead to " << scene;
        frames(settleFrames);
    }
    // Rolls the ball into the goal side 1 attacks (or, for `conceding`, its own), a goal at a
    // time until the match ends, each followed by `secondsEach` for its aftermath.
    void score(int goals, double secondsEach = 5, bool conceding = false) {
        for (int g = 0; g < goals && !state()["gameIsFinished"]; ++g) {
            send({{"cmd", "teleport"},
                  {"name", "Ball"},
                  {"position", {conceding ? -17.4 : 17.4, -1, -0.5}},
                  {"velocity", {conceding ? -3 : 3, 0}}});
            seconds(secondsEach);
        }
    }
    void concede(int goals) { score(goals, 5, true); }
    size_t plays(const std::string& clip) {
        size_t n = 0;
        Json all = send({{"cmd", "sounds"}, {"since", 0}})["plays"];
        for (const Json& p : all) n += p["clip"] == clip;
        return n;
    }

    engine::Engine engine;
    // When set, every command sent is added to it, one line each.
    std::string* everyCommand = nullptr;
    app::Driver driver;

  private:
    static engine::Engine::Options options(uint32_t seed, const std::string& prefsPath,
                                           const std::string& prefsVfs) {
        engine::Engine::Options o;
        o.seed = seed;
        o.prefsPath = prefsPath;
        o.prefsVfs = prefsVfs;
        return o;
    }
};

class DriverFixture : public ::testing::Test, public DriverSession {
  protected:
    explicit DriverFixture(uint32_t seed) : DriverSession(seed) {}
};

}  // namespace testing_support
