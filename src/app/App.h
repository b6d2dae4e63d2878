#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// Everything main() does: reads the command line, creates the engine, hands it to the
// scenes' wiring (`registerScenes`) and runs the window, headless or driver loop. Returns the
// process exit code.
int run(const std::vector<std::string>& args,
        const std::function<void(engine::Engine&)>& registerScenes);

// The per-user preferences file, in the platform's data folder.
std::string defaultPrefsPath();
// Where made pictures and sounds are kept: a folder beside the preferences file (the
// browser's own folder for its saves), none for a store in memory.
std::string cacheFolderFor(const std::string& prefsPath);

}  // namespace app
