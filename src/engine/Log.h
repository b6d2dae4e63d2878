#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct LogLine {
    enum class Kind { Plain, Error };
    Kind kind;
    std::string text;
};

// Every line is kept in memory for tests and the driver; --verbose also prints it.
class LogBuffer {
  public:
    void add(LogLine::Kind kind, std::string text);
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void setEcho(bool echo) { echo_ = echo; }
    void clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
};

namespace Debug {
void log(std::string text);
void logError(std::string text);
}  // namespace Debug

// Prints a number as a person would write it: 18, 2.5, -0.25; never 18.000000.
std::string formatNumber(double value);
// A position as log lines show it: "(5.00, -1.00, -0.50)".
std::string formatVector(Vec3 v);

}  // namespace engine
