#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Scenes.h"
#include "engine/Services.h"

namespace engine {

namespace {

// A line stays one line of plain text, whatever it quotes (a saved key, a file's verdict):
// control characters are written as escapes, so no quoted text can move the terminal or
// forge a line of its own.
std::string printable(std::string text) {
    auto plain = [](unsigned char c) { return c >= 0x20 && c != 0x7f; };
    if (std::all_of(text.begin(), text.end(), plain)) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (unsigned char c : text) {
        if (plain(c)) {
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

void LogBuffer::add(LogLine::Kind kind, std::string text) {
    text = printable(std::move(text));
    if (echo_)
        std::fprintf(stderr, "%s%s\n", kind == LogLine::Kind::Error ? "error: " : "", text.c_str());
    lines_.push_back({kind, std::move(text)});
    if (lines_.size() > capacity) {
        lines_.pop_front();
        ++dropped_;
    }
}

bool LogBuffer::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogBuffer::firstInScene(const std::string& text, uint64_t scene) {
    if (scene != seenScene_) {
        seenInScene_.clear();
        seenScene_ = scene;
    }
    return seenInScene_.insert(text).second;
}

namespace Debug {
void log(std::string text) {
    services().log.add(LogLine::Kind::Plain, std::move(text));
}
void logError(std::string text) {
    services().log.add(LogLine::Kind::Error, std::move(text));
}
void logErrorOncePerScene(std::string text) {
    const Services& engine = services();
    if (engine.log.firstInScene(text, engine.scenes.sceneSerial()))
        engine.log.add(LogLine::Kind::Error, std::move(text));
}
}  // namespace Debug

std::string formatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value == 0 ? 0.0 : value);
        return buf;
    }
    // Shortest form that reads back as the same float, which is what a player would write.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(value)) break;
    }
    return buf;
}

std::string formatVector(Vec3 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace engine
