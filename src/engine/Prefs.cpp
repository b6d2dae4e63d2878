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
    openInMemory();
}

PrefsStore::PrefsStore(const std::string& path, int busyTimeoutMs)
    : path_(path), busyTimeoutMs_(busyTimeoutMs) {
    Outcome first = openFile(path);
    if (first.status == Opened::Ok) return;
    std::error_code ec;
    if (first.status == Opened::Broken && std::filesystem::is_regular_file(path, ec)) {
        if (setAside(first.reason) && openFile(path).status == Opened::Ok) return;
    } else if (first.status == Opened::Busy) {
        // Locked is not broken: the file is the player's, only busy.
        Debug::logError("The preferences file \"" + path + "\" is in use by another program (" +
                        first.reason +
                        "); it is left as it is and this session's settings live "
                        "in memory only");
    } else {
        Debug::logError("The preferences file \"" + path + "\" cannot be written (" + first.reason +
                        "); this session's settings live in memory only");
    }
    openInMemory();
}

PrefsStore::~PrefsStore() {
    closeDb();
}

void PrefsStore::openInMemory() {
    if (open(":memory:", false).status != Opened::Ok)
        Debug::logError("The preferences store could not be created in memory");
    inMemory_ = true;
    readOnly_ = false;
}

PrefsStore::Outcome PrefsStore::openFile(const std::string& path) {
    Outcome rw = open(path, false);
    if (rw.status != Opened::NeedsReadOnly) return rw;
    // A store that cannot be written is still the player's: play from what it holds.
    Outcome ro = open(path, true);
    if (ro.status != Opened::Ok) return ro;
    readOnly_ = true;
    Debug::logError("The preferences file \"" + path + "\" is read-only (" + rw.reason +
                    "); its values are played from and changes last for this session only");
    return ro;
}

namespace {

// A file name as an SQLite URI path: the characters a URI gives meaning to, escaped.
std::string uriPath(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool isBusy(int rc) {
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}
bool isReadOnly(int rc) {
    return (rc & 0xFF) == SQLITE_READONLY || (rc & 0xFF) == SQLITE_CANTOPEN ||
           (rc & 0xFF) == SQLITE_PERM || (rc & 0xFF) == SQLITE_AUTH;
}

}  // namespace

PrefsStore::Outcome PrefsStore::open(const std::string& path, bool readOnly) {
    closeDb();
    values_.clear();
    bool memory = path == ":memory:";
    std::error_code ec;
    bool exists = !memory && std::filesystem::exists(path, ec);
    if (!memory && !readOnly) {
        auto dir = std::filesystem::path(path).parent_path();
        if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    }
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI |
                (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::string name = memory ? path : uriPath(path);
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);  // another program's write: wait for it
    if (rc != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "it cannot be opened";
        if (!readOnly && exists && isReadOnly(rc)) return {Opened::NeedsReadOnly, why};
        return {Opened::Unavailable, why};
    }
    if (Outcome o = checkSchema(); o.status != Opened::Ok) {
        // Read-only in a folder that cannot hold the lock files: read the file as it stands.
        bool cannotLock = o.status == Opened::Unavailable || o.status == Opened::NeedsReadOnly;
        if (readOnly && cannotLock && !memory) {
            closeDb();
            std::string frozen = uriPath(path) + "?immutable=1";
            if (sqlite3_open_v2(frozen.c_str(), &db_, flags, nullptr) != SQLITE_OK) return o;
            sqlite3_busy_timeout(db_, busyTimeoutMs_);
            if (Outcome again = checkSchema(); again.status != Opened::Ok) return again;
            return loadAll();
        }
        return o;
    }
    if (!readOnly)
        if (Outcome o = prepareForWrites(); o.status != Opened::Ok) return o;
    return loadAll();
}

// Everything that may find the file unusable, before anything is written to it, so that a
// file set aside is the file as it was.
PrefsStore::Outcome PrefsStore::checkSchema() {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(q);
    std::string verdict;
    if (rc == SQLITE_ROW)
        if (const unsigned char* v = sqlite3_column_text(q, 0))
            verdict = reinterpret_cast<const char*>(v);
    std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(q);
    if (isBusy(rc)) return {Opened::Busy, "locked: " + message};
    if ((rc & 0xFF) == SQLITE_NOTADB) return {Opened::Broken, "it is not a database"};
    if ((rc & 0xFF) == SQLITE_CORRUPT) return {Opened::Broken, "it is damaged: " + message};
    if (isReadOnly(rc)) return {Opened::NeedsReadOnly, message};
    if (rc != SQLITE_ROW) return {Opened::Unavailable, message};
    if (verdict != "ok") return {Opened::Broken, "it is damaged: " + verdict};

    // Another program's database holds tables of its own; ours holds one prefs table of four
    // columns.
    rc = sqlite3_prepare_v2(db_,
                            "SELECT name FROM sqlite_schema WHERE type='table' AND "
                            "name NOT LIKE 'sqlite_%'",
                            -1, &q, nullptr);
    bool foreign = false, hasPrefs = false;
    while (rc == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
        auto* n = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        (n && std::string_view(n) == "prefs" ? hasPrefs : foreign) = true;
    }
    sqlite3_finalize(q);
    if (foreign) return {Opened::Broken, "it holds another program's tables"};
    if (!hasPrefs) return {Opened::Ok, ""};
    std::string columns;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &q,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(q) == SQLITE_ROW)
            if (auto* c = reinterpret_cast<const char*>(sqlite3_column_text(q, 0)))
                columns += std::string(columns.empty() ? "" : ",") + c;
    sqlite3_finalize(q);
    if (columns != "key,kind,ival,sval")
        return {Opened::Broken, "its prefs table has the columns (" + columns + ")"};
    return {Opened::Ok, ""};
}

PrefsStore::Outcome PrefsStore::prepareForWrites() {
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
    int rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    std::string message = sqlite3_errmsg(db_);
    if (isBusy(rc)) return {Opened::Busy, "locked: " + message};
    if (isReadOnly(rc)) return {Opened::NeedsReadOnly, message};
    if (rc != SQLITE_OK) return {Opened::Unavailable, message};
    // journal_mode answers with the mode it could set: a read-only file keeps its own.
    sqlite3_stmt* q = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        if (auto* m = reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) mode = m;
    sqlite3_finalize(q);
    if (mode != "wal" && mode != "memory") return {Opened::NeedsReadOnly, "journal " + mode};
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                           "ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, sval=?4",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &remove_, nullptr) !=
            SQLITE_OK)
        return {Opened::Unavailable, sqlite3_errmsg(db_)};
    return {Opened::Ok, ""};
}

PrefsStore::Outcome PrefsStore::loadAll() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(all);
        // A store made but never written has no table yet: nothing to read.
        bool noTable = std::string_view(sqlite3_errmsg(db_)).starts_with("no such table");
        return noTable ? Outcome{Opened::Ok, ""}
                       : Outcome{Opened::Unavailable, sqlite3_errmsg(db_)};
    }
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        // Keys are read whole, NUL characters included.
        auto* k = static_cast<const char*>(sqlite3_column_blob(all, 0));
        std::string key =
            k ? std::string(k, static_cast<size_t>(sqlite3_column_bytes(all, 0))) : "";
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
    std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(all);
    if (isBusy(rc)) return {Opened::Busy, "locked: " + message};
    return rc == SQLITE_DONE ? Outcome{Opened::Ok, ""} : Outcome{Opened::Unavailable, message};
}

void PrefsStore::closeDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefsStore::setAside(const std::string& reason) {
    closeDb();
    std::string target = path_ + ".broken-" + timeSuffix();
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = path_ + ".broken-" + timeSuffix() + "-" + std::to_string(n);
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        // The player's file is never deleted: it stays where it is, for a later run.
        Debug::logError("The preferences file \"" + path_ + "\" is unusable (" + reason +
                        ") and could not be moved aside (" + ec.message() +
                        "); it is left as it is and this session's settings live in memory only");
        return false;
    }
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path_ + side, ignored))
            std::filesystem::rename(path_ + side, target + side, ignored);
    }
    setAside_ = target;
    Debug::logError("The preferences file \"" + path_ + "\" is unusable (" + reason +
                    "); it was moved to \"" + target + "\" and a fresh store begins");
    return true;
}

bool PrefsStore::fail(const std::string& what) {
    lastError_ = what;
    // Said once: a store that fails once usually fails every time after.
    if (!failureLogged_)
        Debug::logError(what + "; values change for this session only until the store works");
    failureLogged_ = true;
    return false;
}

bool PrefsStore::write(const std::string& key, const Value& value) {
    values_[key] = value;
    if (!upsert_)
        return fail("The preference \"" + key + "\" could not be saved: the store is read-only");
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
    bool done = sqlite3_step(upsert_) == SQLITE_DONE;
    std::string message = done ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    if (!done) return fail("The preference \"" + key + "\" could not be saved: " + message);
    lastError_.clear();
    return true;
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

bool PrefsStore::setInt(const std::string& key, int32_t value) {
    return write(key, value);
}
bool PrefsStore::setString(const std::string& key, const std::string& value) {
    return write(key, value);
}

bool PrefsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    if (!remove_)
        return fail("The preference \"" + key + "\" could not be deleted: the store is read-only");
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool done = sqlite3_step(remove_) == SQLITE_DONE;
    std::string message = done ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(remove_);
    if (!done) return fail("The preference \"" + key + "\" could not be deleted: " + message);
    lastError_.clear();
    return true;
}

bool PrefsStore::deleteAll() {
    values_.clear();
    if (!remove_) return fail("The preferences could not be deleted: the store is read-only");
    if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(std::string("The preferences could not be deleted: ") + sqlite3_errmsg(db_));
    lastError_.clear();
    return true;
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
bool setInt(const std::string& key, int32_t value) {
    return store().setInt(key, value);
}
bool setString(const std::string& key, const std::string& value) {
    return store().setString(key, value);
}
bool hasKey(const std::string& key) {
    return store().hasKey(key);
}
bool deleteKey(const std::string& key) {
    return store().deleteKey(key);
}
void deleteAll() {
    store().deleteAll();
}
void save() {
    store().save();
}
}  // namespace Prefs

}  // namespace engine
