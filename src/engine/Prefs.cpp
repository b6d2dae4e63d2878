#include "engine/Prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

std::string timeSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

PrefsStore::PrefsStore() {
    if (!open(":memory:")) Debug::logError("The preferences store could not be created in memory");
}

PrefsStore::PrefsStore(const std::string& path) : path_(path) {
    if (open(path)) return;
    std::error_code ec;
    // Only a file is moved aside; a folder or device in its place is left alone.
    if (std::filesystem::is_regular_file(path, ec)) {
        setAside(db_ ? sqlite3_errmsg(db_) : "unreadable");
        if (open(path)) return;
    }
    Debug::logError("The preferences file \"" + path +
                    "\" cannot be written; this session's settings live in memory only");
    open(":memory:");
}

PrefsStore::~PrefsStore() {
    closeDb();
}

bool PrefsStore::open(const std::string& path) {
    closeDb();
    values_.clear();
    if (path != ":memory:") {
        std::error_code ec;
        auto dir = std::filesystem::path(path).parent_path();
        if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
    return prepareSchema() && loadAll();
}

bool PrefsStore::prepareSchema() {
    // WAL with NORMAL sync: a commit is safe from a killed process at once and reaches the
    // disk at the next checkpoint, which keeps a write well under a millisecond.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  kind INTEGER NOT NULL,"
        "  ival INTEGER,"
        "  sval TEXT) WITHOUT ROWID;";
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return false;
    const unsigned char* verdict =
        sqlite3_step(check) == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    bool healthy = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(check);
    if (!healthy) return false;
    // A file that is SQLite but someone else's holds tables and no prefs table of ours.
    const char* foreign =
        "SELECT count(*) FROM sqlite_schema WHERE type='table' AND name NOT IN ('prefs') "
        "AND name NOT LIKE 'sqlite_%'";
    if (sqlite3_prepare_v2(db_, foreign, -1, &check, nullptr) != SQLITE_OK) return false;
    bool isForeign = sqlite3_step(check) == SQLITE_ROW && sqlite3_column_int(check, 0) > 0;
    sqlite3_finalize(check);
    if (isForeign) return false;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                           "ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, sval=?4",
                           -1, &upsert_, nullptr) != SQLITE_OK)
        return false;
    return sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &remove_, nullptr) ==
           SQLITE_OK;
}

bool PrefsStore::loadAll() {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM prefs", -1, &all, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        std::string key = k ? k : "";
        int kind = sqlite3_column_int(all, 1);
        if (kind == kKindInt && sqlite3_column_type(all, 2) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(all, 2);
            if (v >= INT32_MIN && v <= INT32_MAX) {
                values_[key] = static_cast<int32_t>(v);
                continue;
            }
        } else if (kind == kKindString && sqlite3_column_type(all, 3) == SQLITE_TEXT) {
            auto* s = reinterpret_cast<const char*>(sqlite3_column_text(all, 3));
            values_[key] = std::string(s, static_cast<size_t>(sqlite3_column_bytes(all, 3)));
            continue;
        }
        Debug::logError("The saved value of \"" + key + "\" is unreadable and was skipped");
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE;
}

void PrefsStore::closeDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::setAside(const std::string& reason) {
    closeDb();
    std::string target = path_ + ".broken-" + timeSuffix();
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = path_ + ".broken-" + timeSuffix() + "-" + std::to_string(n);
    std::filesystem::rename(path_, target, ec);
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path_ + side, ignored))
            std::filesystem::rename(path_ + side, target + side, ignored);
    }
    if (ec) {
        Debug::logError("The preferences file \"" + path_ + "\" is unusable (" + reason +
                        ") and could not be moved aside: " + ec.message());
        std::filesystem::remove(path_, ec);
        return;
    }
    setAside_ = target;
    Debug::logError("The preferences file \"" + path_ + "\" is unusable (" + reason +
                    "); it was moved to \"" + target + "\" and a fresh store begins");
}

void PrefsStore::write(const std::string& key, const Value& value) {
    values_[key] = value;
    if (!upsert_) return;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, kKindInt);
        sqlite3_bind_int64(upsert_, 3, *i);
        sqlite3_bind_null(upsert_, 4);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kKindString);
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_text(upsert_, 4, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        Debug::logError("The preference \"" + key +
                        "\" could not be saved: " + sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
}

int32_t PrefsStore::getInt(const std::string& key, int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void PrefsStore::setInt(const std::string& key, int32_t value) {
    write(key, value);
}
void PrefsStore::setString(const std::string& key, const std::string& value) {
    write(key, value);
}

void PrefsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    if (!remove_) return;
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE)
        Debug::logError("The preference \"" + key +
                        "\" could not be deleted: " + sqlite3_errmsg(db_));
    sqlite3_reset(remove_);
}

void PrefsStore::deleteAll() {
    values_.clear();
    if (db_) sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
}

void PrefsStore::save() {
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

namespace Prefs {
namespace {
PrefsStore& store() {
    return Engine::current().prefs();
}
}  // namespace
int32_t getInt(const std::string& key, int32_t def) {
    return store().getInt(key, def);
}
std::string getString(const std::string& key, const std::string& def) {
    return store().getString(key, def);
}
void setInt(const std::string& key, int32_t value) {
    store().setInt(key, value);
}
void setString(const std::string& key, const std::string& value) {
    store().setString(key, value);
}
bool hasKey(const std::string& key) {
    return store().hasKey(key);
}
void deleteKey(const std::string& key) {
    store().deleteKey(key);
}
void deleteAll() {
    store().deleteAll();
}
void save() {
    store().save();
}
}  // namespace Prefs

}  // namespace engine
