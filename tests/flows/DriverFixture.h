#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "shell/ProMusicmanager.h"

namespace testing_support {

// The real game's scenes behind an in-process driver, seeded.
class DriverFixture : public ::testing::Test {
  protected:
    using Json = nlohmann::json;

    explicit DriverFixture(uint32_t seed) : engine(options(seed)), driver(engine, 60) {
        content::boot(engine.scenes());
    }
    ~DriverFixture() override { game::ProMusicmanager::resetForTests(); }

    Json send(const Json& command) { return Json::parse(driver.handle(command.dump())); }
    Json state() { return send({{"cmd", "state"}})["state"]; }

    engine::Engine engine;
    app::Driver driver;

  private:
    static engine::Engine::Options options(uint32_t seed) {
        engine::Engine::Options o;
        o.seed = seed;
        return o;
    }
};

}  // namespace testing_support
