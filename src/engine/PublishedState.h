#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// What the active scene's components show of themselves to the driver's `state` command,
// by field name. Keys are kept sorted so that answers are byte-for-byte repeatable.
class PublishedState {
  public:
    using Value =
        std::variant<bool, int64_t, double, std::string, std::vector<double>, std::vector<int64_t>>;

    void set(const std::string& name, bool v) { values_[name] = v; }
    void set(const std::string& name, int v) { values_[name] = static_cast<int64_t>(v); }
    void set(const std::string& name, int64_t v) { values_[name] = v; }
    void set(const std::string& name, float v) { values_[name] = static_cast<double>(v); }
    void set(const std::string& name, double v) { values_[name] = v; }
    void set(const std::string& name, const char* v) { values_[name] = std::string(v); }
    void set(const std::string& name, std::string v) { values_[name] = std::move(v); }
    template <class T>
    void setList(const std::string& name, const std::vector<T>& list) {
        if constexpr (std::is_integral_v<T>)
            values_[name] = std::vector<int64_t>(list.begin(), list.end());
        else
            values_[name] = std::vector<double>(list.begin(), list.end());
    }

    const std::map<std::string, Value>& values() const { return values_; }

  private:
    std::map<std::string, Value> values_;
};

}  // namespace engine
