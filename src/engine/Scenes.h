#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

using SceneBuilder = std::function<void()>;

// Scenes by name and by list position. A load asked for during a frame takes effect at the
// start of the next one; an unknown scene is an error line and the current scene stays.
class SceneManager {
  public:
    void add(int index, const std::string& name, SceneBuilder builder);
    bool has(const std::string& name) const;
    bool hasIndex(int index) const { return byIndex_.count(index) != 0; }

    bool load(const std::string& name);
    bool load(int index);

    // Runs once, before the first scene is built: objects the whole run needs, made the way
    // the loading scene makes them, whichever scene the run starts in.
    void setBootstrap(SceneBuilder bootstrap) { bootstrap_ = std::move(bootstrap); }
    SceneBuilder takeBootstrap() { return std::exchange(bootstrap_, nullptr); }

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const;
    bool hasPending() const { return pending_.has_value(); }

    // For the engine: the scene to build now, if one is pending.
    std::optional<std::pair<std::string, SceneBuilder>> takePending();

  private:
    std::map<int, std::string> byIndex_;
    std::map<std::string, SceneBuilder> builders_;
    std::optional<std::string> pending_;
    SceneBuilder bootstrap_;
    std::string activeName_;
};

namespace Scenes {
bool load(const std::string& name);
bool load(int index);
const std::string& activeName();
int activeIndex();
}  // namespace Scenes

}  // namespace engine
