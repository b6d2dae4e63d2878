#include "shell/SavedKeys.h"

#include <algorithm>
#include <limits>

#include "engine/Prefs.h"

namespace game {

namespace keys {
std::string numbered(const std::string& prefix, int number) {
    return prefix + std::to_string(number);
}
std::string shopItem(int itemId) {
    return numbered("shopItem-", itemId);
}
}  // namespace keys

bool savedFlag(const std::string& key) {
    return engine::Prefs::getInt(key, 0) == 1;
}

int32_t addToSavedCount(const std::string& key, int64_t delta) {
    int64_t sum = static_cast<int64_t>(engine::Prefs::getInt(key, 0)) + delta;
    auto value = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()));
    engine::Prefs::setInt(key, value);
    return value;
}

}  // namespace game
