#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Recent.h"

namespace engine {

// One vibration asked of the device: how long, and how strong (0 to 1).
struct Rumble {
    int milliseconds = 0;
    float strength = 0;
};

// Services of the device: memory, network, web links, vibration, quitting, graphics quality.
class SystemServices {
  public:
    // The device's memory in whole megabytes, or the figure a test pretends.
    int totalMemoryMB() const;
    void fixMemory(std::optional<int> megabytes) { fixedMemory_ = megabytes; }
    bool internetReachable() const { return reachable_; }
    void setInternetReachable(bool reachable) { reachable_ = reachable; }

    // Opens only http and https addresses; the opener is the platform's, or a recorder.
    bool openURL(const std::string& url);
    void setUrlOpener(std::function<bool(const std::string&)> opener) {
        opener_ = std::move(opener);
    }
    const std::vector<std::string>& openedURLs() const { return opened_; }

    // Hands a link to the platform's share sheet where it has one (`sheet`), else copies it
    // for pasting; every link is kept, for tests and the driver.
    struct Sharer {
        bool sheet = false;
        std::function<bool(const std::string& text, const std::string& url)> share;
    };
    void setSharer(Sharer sharer) { sharer_ = std::move(sharer); }
    bool sharesWithSheet() const { return sharer_.sheet; }
    bool share(const std::string& text, const std::string& url);
    const std::vector<std::string>& sharedLinks() const { return shared_; }

    // Vibrates the device where it has a vibrator or a rumbling controller (the vibrator is
    // the platform's, or none: a desktop without one does nothing). Every request is kept,
    // whether or not anything shook, for tests and the driver.
    void vibrate(Rumble rumble);
    void setVibrator(std::function<void(Rumble)> vibrator) { vibrator_ = std::move(vibrator); }
    const Recent<Rumble, 1024>& rumbles() const { return rumbles_; }

    // The UTC time the game reads, in whole seconds since 1970: the real clock, or the time the
    // driver fixed (tests never wait for hours).
    int64_t utcNow() const;
    void fixClock(std::optional<int64_t> unixSeconds) { fixedClock_ = unixSeconds; }

    // Set by the command line's developer switch: testing shortcuts a player must not reach.
    bool developerMode() const { return developer_; }
    void setDeveloperMode(bool on) { developer_ = on; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuit() { quitRequested_ = false; }  // for test runs that play on

    static const std::vector<std::string>& qualityNames();
    int qualityLevel() const { return quality_; }
    void setQualityLevel(int level);

  private:
    bool reachable_ = true;
    bool quitRequested_ = false;
    bool developer_ = false;
    std::optional<int64_t> fixedClock_;
    std::optional<int> fixedMemory_;
    int quality_ = 2;
    std::function<bool(const std::string&)> opener_;
    std::vector<std::string> opened_;
    Sharer sharer_;
    std::vector<std::string> shared_;
    std::function<void(Rumble)> vibrator_;
    Recent<Rumble, 1024> rumbles_;  // the newest requests, for tests and the driver
};

bool isWebAddress(const std::string& url);

namespace SystemInfo {
int totalMemoryMB();
}

namespace Application {
int64_t utcNow();  // seconds since 1970-01-01 00:00 UTC
bool developerMode();
bool internetReachable();
bool openURL(const std::string& url);
bool share(const std::string& text, const std::string& url);
bool sharesWithSheet();
void quit();
}  // namespace Application

namespace Handheld {
void vibrate(int milliseconds, float strength);
}

namespace QualitySettings {
const std::vector<std::string>& names();
int level();
void setLevel(int level);
}  // namespace QualitySettings

}  // namespace engine
