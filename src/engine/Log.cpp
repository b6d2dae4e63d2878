#include "engine/Log.h"

#include <cmath>
#include <cstdio>

#include "engine/Scenes.h"
#include "engine/Services.h"

namespace engine {

void LogBuffer::add(LogLine::Kind kind, std::string text) {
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
