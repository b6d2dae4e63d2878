// The real program with the test scenes in place of the game's, for process-level tests.
#include "app/App.h"
#include "engine/Engine.h"
#include "support/TestScenes.h"

int main(int argc, char** argv) {
    return app::run(std::vector<std::string>(argv + 1, argv + argc), [](engine::Engine& engine) {
        testing_support::registerTestScenes(engine.scenes());
    });
}
