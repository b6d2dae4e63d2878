/*
 * Turns the fields of a JSON command into checked C++ values. The readers fetch their field
 * through need, check its type and limits, and leave through fail when a rule is broken, so a
 * caller gets either a usable value or a BadCommand. A field that may be absent is tested with has
 * first, because need treats absence as an error.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace app {

// A driver command's fields, read with their rules. A field that breaks its rule throws
// BadCommand with a reason the driver sends back; nothing has changed by then.
class BadCommand : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DriverArgs {
  public:
    using Json = nlohmann::json;
    static constexpr double kMaxCoordinate = 1e7;
    explicit DriverArgs(const Json& command) : c_(command) {}

    bool has(const char* field) const { return c_.contains(field); }

    std::string string(const char* field) const {
        const Json& v = need(field);
        if (!v.is_string()) fail(field, "must be a string");
        return v.get<std::string>();
    }
    std::optional<std::string> optString(const char* field) const {
        return has(field) ? std::optional(string(field)) : std::nullopt;
    }

    double number(const char* field, double lo, double hi) const {
        const Json& v = need(field);
        if (!v.is_number()) fail(field, "must be a number");
        double d = v.get<double>();
        // NaN compares false with both limits, so isfinite has to catch it.
        if (!std::isfinite(d) || d < lo || d > hi) fail(field, range(lo, hi));
        return d;
    }

    long long integer(const char* field, long long lo, long long hi) const {
        const Json& v = need(field);
        // 0.5 stands in for a value that is no number: get<double> on a string would throw the
        // JSON library's own exception instead of BadCommand.
        double d = v.is_number() ? v.get<double>() : 0.5;
        if (!v.is_number() || std::floor(d) != d) fail(field, "must be a whole number");
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) fail(field, range(lo, hi));
        // 3.0 passes as 3 through the cast, while a JSON integer is read directly, since a double
        // is exact only up to 2^53.
        return v.is_number_integer() ? v.get<long long>() : static_cast<long long>(d);
    }

    engine::Vec2 vec2(const char* field) const { return vec<2>(field).xy(); }
    engine::Vec3 vec3(const char* field) const { return vec<3>(field); }

    // The list of choices grows as they are compared, so it is complete just when none matched.
    std::string oneOf(const char* field, std::initializer_list<const char*> choices) const {
        std::string s = string(field);
        std::string list;
        for (const char* c : choices) {
            if (s == c) return s;
            list += list.empty() ? std::string("\"") + c + "\"" : std::string(", \"") + c + "\"";
        }
        fail(field, "must be one of " + list);
    }

  private:
    // With N = 2 the third component stays 0, and vec2 drops it.
    template <int N>
    engine::Vec3 vec(const char* field) const {
        const Json& v = need(field);
        if (!v.is_array() || v.size() != N)
            fail(field, "must be a list of " + std::to_string(N) + " numbers");
        float out[3] = {0, 0, 0};
        for (int i = 0; i < N; ++i) {
            // Within what a float holds with room to spare: 1e39 would become infinity.
            if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) ||
                std::fabs(v[i].get<double>()) > kMaxCoordinate)
                fail(field, "must be a list of " + std::to_string(N) + " numbers from -1e7 to 1e7");
            out[i] = v[i].get<float>();
        }
        return {out[0], out[1], out[2]};
    }

    const Json& need(const char* field) const {
        // Checked before the lookup, because operator[] on a const JSON object must not be given a
        // missing key.
        if (!c_.contains(field)) throw BadCommand(std::string("missing field \"") + field + "\"");
        return c_[field];
    }
    [[noreturn]] static void fail(const char* field, const std::string& why) {
        throw BadCommand(std::string("field \"") + field + "\" " + why);
    }
    // to_string writes six decimals, so the trailing zeros go and then a bare point: 600.000000
    // becomes 600, and 0.500000 becomes 0.5.
    static std::string range(double lo, double hi) {
        auto text = [](double d) {
            std::string s = std::to_string(d);
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        };
        return "must be from " + text(lo) + " to " + text(hi);
    }

    // A reference, not a copy: the command must outlive this object.
    const Json& c_;
};

}  // namespace app
