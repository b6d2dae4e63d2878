#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using SceneBuilder = std::function<void()>;

// Scenes by name and by list position. A load asked for during a frame takes effect at the
// start of the next one; an unknown scene is an error line and the current scene stays.
class SceneManager {
  public:
    void add(int index, const std::string& name, SceneBuilder builder);
    bool has(const std::string& name) const;
    bool hasIndex(int index) const { return byIndex_.count(index) != 0; }
    // The scenes of the list, in its order (not those added without a place in it).
    std::vector<std::string> listed() const;

    bool load(const std::string& name);
    bool load(int index);

    // Runs once, before the first scene is built: objects the whole run needs, made the way
    // the loading scene makes them, whichever scene the run starts in.
    void setBootstrap(SceneBuilder bootstrap) { bootstrap_ = std::move(bootstrap); }
    SceneBuilder takeBootstrap() { return std::exchange(bootstrap_, nullptr); }

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const;
    // A number naming the scene running, which no other scene of the process shares (nor
    // a new engine's time before its first scene): it changes exactly when a scene begins.
    uint64_t sceneSerial() const { return serial_; }
    bool hasPending() const { return pending_.has_value(); }

    // For the engine: the scene to build now, if one is pending.
    std::optional<std::pair<std::string, SceneBuilder>> takePending();

  private:
    std::map<int, std::string> byIndex_;
    std::map<std::string, SceneBuilder> builders_;
    std::optional<std::string> pending_;
    SceneBuilder bootstrap_;
    std::string activeName_;
    static inline uint64_t lastSerial_ = 0;
    uint64_t serial_ = ++lastSerial_;
};

namespace Scenes {
bool load(const std::string& name);
bool load(int index);
const std::string& activeName();
int activeIndex();
uint64_t sceneSerial();
}  // namespace Scenes

}  // namespace engine
