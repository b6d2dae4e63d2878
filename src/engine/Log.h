#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct LogLine {
    enum class Kind { Plain, Error };
    Kind kind;
    std::string text;
};

// The last lines are kept in memory for tests and the driver (a long run keeps the newest
// `capacity`); --verbose also prints every one. Lines are numbered from the run's first.
// Control characters in a line are kept as escapes ("\n", "\x1b"): a line is one line.
class LogBuffer {
  public:
    static constexpr size_t capacity = 10000;

    void add(LogLine::Kind kind, std::string text);
    const std::deque<LogLine>& lines() const { return lines_; }
    size_t dropped() const { return dropped_; }  // the number of the oldest line kept
    size_t total() const { return dropped_ + lines_.size(); }
    bool contains(std::string_view fragment) const;
    // Whether `text` is new in scene `scene`; remembered either way.
    bool firstInScene(const std::string& text, uint64_t scene);
    void setEcho(bool echo) { echo_ = echo; }
    void clear() {
        dropped_ += lines_.size();
        lines_.clear();
    }

  private:
    std::deque<LogLine> lines_;
    size_t dropped_ = 0;
    std::unordered_set<std::string> seenInScene_;
    uint64_t seenScene_ = 0;
    bool echo_ = false;
};

namespace Debug {
void log(std::string text);
void logError(std::string text);
// For what is read again and again (a bad saved value, shown every frame): the same line is
// reported once a scene, not once a read.
void logErrorOncePerScene(std::string text);
}  // namespace Debug

// Prints a number as a person would write it: 18, 2.5, -0.25; never 18.000000.
std::string formatNumber(double value);
// A position as log lines show it: "(5.00, -1.00, -0.50)".
std::string formatVector(Vec3 v);

}  // namespace engine
