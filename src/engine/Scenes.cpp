/*
 * Keeps the scene list and gives out one scene at a time to be built. A load only checks the name
 * and records it; takePending later makes that scene the active one, numbers it and returns its
 * builder for the caller to run. The free functions forward to the manager held in the shared
 * services.
 */
#include "engine/Scenes.h"

#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

void SceneManager::add(int index, const std::string& name, SceneBuilder builder) {
    // A negative index registers the scene by name only, so it has no list position.
    if (index >= 0) byIndex_[index] = name;
    builders_[name] = std::move(builder);
}

std::vector<std::string> SceneManager::listed() const {
    std::vector<std::string> out;
    for (const auto& [index, name] : byIndex_)
        if (index >= 0) out.push_back(name);
    return out;
}

bool SceneManager::has(const std::string& name) const {
    return builders_.count(name) != 0;
}

bool SceneManager::load(const std::string& name) {
    if (!has(name)) {
        Debug::logError("Scene \"" + name + "\" couldn't be loaded: it is not in the scene list");
        return false;
    }
    // A second load before takePending replaces the first.
    pending_ = name;
    return true;
}

bool SceneManager::load(int index) {
    auto it = byIndex_.find(index);
    if (it == byIndex_.end()) {
        Debug::logError("Scene " + std::to_string(index) +
                        " couldn't be loaded: the scene list has no such position");
        return false;
    }
    return load(it->second);
}

int SceneManager::activeIndex() const {
    for (const auto& [index, name] : byIndex_)
        if (name == activeName_) return index;
    return -1;
}

std::optional<std::pair<std::string, SceneBuilder>> SceneManager::takePending() {
    if (!pending_) return std::nullopt;
    std::string name = *pending_;
    // Cleared before the builder is handed out, so a load made while the scene is being built
    // stays pending.
    pending_.reset();
    activeName_ = name;
    // Reloading the same scene also takes a new number, which the name alone wouldn't show.
    serial_ = ++lastSerial_;
    return std::make_pair(name, builders_[name]);
}

namespace Scenes {
bool load(const std::string& name) {
    return services().scenes.load(name);
}
bool load(int index) {
    return services().scenes.load(index);
}
const std::string& activeName() {
    return services().scenes.activeName();
}
int activeIndex() {
    return services().scenes.activeIndex();
}
uint64_t sceneSerial() {
    return services().scenes.sceneSerial();
}
}  // namespace Scenes

}  // namespace engine
