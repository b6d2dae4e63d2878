#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"

namespace testing_support {

constexpr double kFrame = 1.0 / 60.0;

// A fresh engine per test with helpers to build a scene and run frames at 60 fps.
class EngineTest : public ::testing::Test {
  protected:
    // Declared before the engine so that hooks run while it shuts down can still record.
    std::vector<std::string> events;
    engine::Engine engine;

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Registers the builder as a scene and loads it in the next frame.
    void loadScene(const std::string& name, std::function<void()> build) {
        engine.scenes().add(-1, name, std::move(build));
        engine.scenes().load(name);
        engine.frame(kFrame);
    }
    bool logged(const std::string& fragment) { return engine.log().contains(fragment); }
    bool loggedError(const std::string& fragment) {
        for (const auto& l : engine.log().lines())
            if (l.kind == engine::LogLine::Kind::Error &&
                l.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }
};

// Records every hook it receives as "name:hook", into a list shared by a test.
class Probe : public engine::Component {
  public:
    std::vector<std::string>* events = nullptr;
    std::string label;

    Probe(std::vector<std::string>* sink, std::string name)
        : events(sink), label(std::move(name)) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onCollisionEnter(engine::GameObject& other) override { note("collision:" + other.tag); }
    void onTriggerEnter(engine::GameObject& other) override { note("trigger:" + other.tag); }
    void onPointerDrag() override { note("drag"); }
    void onPointerUp() override { note("up"); }

    int count(const std::string& what) const {
        int n = 0;
        for (const auto& e : *events) n += e == label + ":" + what;
        return n;
    }

  private:
    void note(const std::string& hook) {
        if (events) events->push_back(label + ":" + hook);
    }
};

}  // namespace testing_support
