#include "shell/Coins.h"

#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

int32_t savedCoins() {
    return savedCount(keys::PlayerMoney);
}

int32_t savedCoins(const Prefs::Transaction& t) {
    return savedCount(t, keys::PlayerMoney);
}

int32_t addCoins(int64_t delta) {
    return addToSavedCount(keys::PlayerMoney, delta);
}

int32_t addCoins(Prefs::Transaction& t, int64_t delta) {
    return addToSavedCount(t, keys::PlayerMoney, delta);
}

bool spendCoins(Prefs::Transaction& t, int64_t price) {
    if (savedCount(t, keys::PlayerMoney) < price) return false;
    // The file's balance must cover it too: another game on the same saves may have spent it.
    t.add(keys::PlayerMoney, -price, true);
    return true;
}

std::string shortOfCoins(int64_t missing, const std::string& what) {
    return "You need " + std::to_string(missing) + " more coins for " + what +
           ": win matches, or visit the coin shop";
}

}  // namespace game
