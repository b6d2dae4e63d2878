/*
 * Joins prefixes and numbers into store keys, and reads flags and counts from the store. Both
 * count readers, direct and within a transaction, pass through one check that turns a negative
 * into 0. The two adders call those readers before they write.
 */
#include "shell/SavedKeys.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game {

namespace keys {
std::string numbered(const std::string& prefix, int64_t number) {
    return prefix + std::to_string(number);
}
std::string shopItem(int64_t itemId) {
    return numbered(ShopItemPrefix, itemId);
}
std::string shopTeam(int64_t team) {
    return numbered(ShopTeamPrefix, team);
}
std::string shopFormation(int64_t formation) {
    return numbered(ShopFormationPrefix, formation);
}
}  // namespace keys

bool savedFlag(const std::string& key) {
    return engine::Prefs::getInt(key, 0) == 1;
}

namespace {
// A saved -5 logs its key and value and returns 0, but the store keeps the -5 until something
// writes that key.
int32_t checkedCount(const std::string& key, int32_t count) {
    if (count >= 0) return count;
    engine::Debug::logErrorOncePerScene("The saved \"" + key + "\" " + std::to_string(count) +
                                        " is below 0; it reads as 0");
    return 0;
}
}  // namespace

int32_t savedCount(const std::string& key) {
    return checkedCount(key, engine::Prefs::getInt(key, 0));
}

int32_t savedCount(const engine::Prefs::Transaction& t, const std::string& key) {
    return checkedCount(key, t.getInt(key, 0));
}

int32_t addToSavedCount(const std::string& key, int64_t delta) {
    savedCount(key);  // a damaged count is said before it is raised
    return engine::Prefs::addInt(key, delta);
}

int32_t addToSavedCount(engine::Prefs::Transaction& t, const std::string& key, int64_t delta) {
    // Called for its error line alone; the commit is left to the caller.
    savedCount(t, key);
    t.add(key, delta);
    return savedCount(t, key);
}

}  // namespace game
