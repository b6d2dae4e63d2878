/*
 * Answers the game's questions about the device and carries out its requests to open, share or
 * vibrate. The free functions at the end forward to the running engine's SystemServices, so they
 * need an engine to exist. Requests go through a platform callback where one is set, and are
 * recorded before it is called, so the record doesn't depend on its result.
 */
#include "engine/System.h"

#include <SDL_cpuinfo.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

int64_t SystemServices::utcNow() const {
    if (fixedClock_) return *fixedClock_;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemServices::totalMemoryMB() const {
    return fixedMemory_ ? *fixedMemory_ : SDL_GetSystemRAM();
}

bool isWebAddress(const std::string& url) {
    auto starts = [&](const std::string& scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // No spaces or control characters: the address goes to another program as one argument.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

bool SystemServices::openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        Debug::logError("Refused to open \"" + url + "\": only http and https addresses open");
        return false;
    }
    opened_.push_back(url);
    // With no opener set, an accepted address counts as opened.
    return opener_ ? opener_(url) : true;
}

bool SystemServices::share(const std::string& text, const std::string& url) {
    shared_.push_back(url);
    // Without a sharer the answer is false, though the link has been kept.
    return sharer_.share ? sharer_.share(text, url) : false;
}

void SystemServices::vibrate(Rumble rumble) {
    // Clamped before it is recorded, so rumbles() shows what the vibrator was given: a request for
    // 9000 ms is kept and played as 5000.
    rumble.milliseconds = std::clamp(rumble.milliseconds, 0, 5000);
    rumble.strength = std::clamp(rumble.strength, 0.0f, 1.0f);
    rumbles_.add(rumble);
    if (vibrator_) vibrator_(rumble);
}

const std::vector<std::string>& SystemServices::qualityNames() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

void SystemServices::setQualityLevel(int level) {
    int count = static_cast<int>(qualityNames().size());
    if (level < 0 || level >= count) {
        Debug::logError("There is no quality level " + std::to_string(level) +
                        "; levels run 0 to " + std::to_string(count - 1));
        // A wrong level still takes effect as the nearest valid one: with three names, 7 becomes 2
        // and -1 becomes 0.
        level = std::clamp(level, 0, count - 1);
    }
    quality_ = level;
}

namespace {
SystemServices& system() {
    return services().system;
}
}  // namespace

namespace SystemInfo {
int totalMemoryMB() {
    return system().totalMemoryMB();
}
}  // namespace SystemInfo

namespace Application {
int64_t utcNow() {
    return system().utcNow();
}
bool developerMode() {
    return system().developerMode();
}
bool internetReachable() {
    return system().internetReachable();
}
bool openURL(const std::string& url) {
    return system().openURL(url);
}
bool share(const std::string& text, const std::string& url) {
    return system().share(text, url);
}
bool sharesWithSheet() {
    return system().sharesWithSheet();
}
void quit() {
    system().quit();
}
}  // namespace Application

namespace QualitySettings {
const std::vector<std::string>& names() {
    return SystemServices::qualityNames();
}
int level() {
    return system().qualityLevel();
}
void setLevel(int level) {
    system().setQualityLevel(level);
}
}  // namespace QualitySettings

namespace Handheld {
void vibrate(int milliseconds, float strength) {
    system().vibrate({milliseconds, strength});
}
}  // namespace Handheld

}  // namespace engine
