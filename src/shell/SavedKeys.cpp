#include "shell/SavedKeys.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game {

namespace keys {
std::string numbered(const std::string& prefix, int64_t number) {
    return prefix + std::to_string(number);
}
std::string shopItem(int64_t itemId) {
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

int32_t savedCoins() {
    int32_t coins = engine::Prefs::getInt(keys::PlayerMoney, 0);
    if (coins >= 0) return coins;
    engine::Debug::logError("The saved \"PlayerMoney\" " + std::to_string(coins) +
                            " is below 0; the balance reads as 0");
    return 0;
}

int32_t addCoins(int64_t delta) {
    int64_t sum = static_cast<int64_t>(savedCoins()) + delta;
    auto value = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()));
    engine::Prefs::setInt(keys::PlayerMoney, value);
    return value;
}

}  // namespace game
