#include "engine/PrefsFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;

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

const char* vfsName(const std::string& vfs) {
    return vfs.empty() ? nullptr : vfs.c_str();
}

}  // namespace

PrefsFile::~PrefsFile() {
    close();
}

void PrefsFile::close() {
    if (inTransaction_) rollback();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsFile::setBusyTimeout(int ms) {
    if (db_) sqlite3_busy_timeout(db_, ms);
}

PrefsFile::Result PrefsFile::fromCode(int rc, const std::string& what) const {
    std::string why = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : "");
    if (isBusy(rc)) return {Status::Busy, "locked: " + why};
    if ((rc & 0xFF) == SQLITE_NOTADB) return {Status::Broken, "it is not a database"};
    if ((rc & 0xFF) == SQLITE_CORRUPT) return {Status::Broken, "it is damaged: " + why};
    if (isReadOnly(rc)) return {Status::NeedsReadOnly, why};
    return {Status::Failed, why};
}

PrefsFile::Result PrefsFile::open(const std::string& path, bool readOnly, int busyTimeoutMs,
                                  const std::string& vfs) {
    close();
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
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, memory ? nullptr : vfsName(vfs));
    setBusyTimeout(busyTimeoutMs);  // another program's write: wait for it, this long
    if (rc != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "it cannot be opened";
        close();
        if (!readOnly && exists && isReadOnly(rc)) return {Status::NeedsReadOnly, why};
        return {Status::Failed, why};
    }
    if (Result r = checkSchema(); !r.ok()) {
        // Read-only in a folder that cannot hold the lock files: read the file as it stands.
        bool cannotLock = r.status == Status::Failed || r.status == Status::NeedsReadOnly;
        if (readOnly && cannotLock && !memory) return openFrozen(path, vfs);
        close();
        return r;
    }
    if (!readOnly)
        if (Result r = prepareForWrites(); !r.ok()) {
            close();
            return r;
        }
    return {};
}

PrefsFile::Result PrefsFile::openFrozen(const std::string& path, const std::string& vfs) {
    close();
    std::string frozen = uriPath(path) + "?immutable=1";
    int rc =
        sqlite3_open_v2(frozen.c_str(), &db_,
                        SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI | SQLITE_OPEN_READONLY, vfsName(vfs));
    Result r = rc == SQLITE_OK ? checkSchema() : fromCode(rc, "it cannot be opened");
    if (!r.ok()) close();
    return r;
}

// Everything that may find the file unusable, before anything is written to it, so that a
// file set aside is the file as it was.
PrefsFile::Result PrefsFile::checkSchema() {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(q);
    std::string verdict;
    if (rc == SQLITE_ROW)
        if (const unsigned char* v = sqlite3_column_text(q, 0))
            verdict = reinterpret_cast<const char*>(v);
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW) return fromCode(rc, "it cannot be read");
    if (verdict != "ok") return {Status::Broken, "it is damaged: " + verdict};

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
    if (foreign) return {Status::Broken, "it holds another program's tables"};
    if (!hasPrefs) return {};
    std::string columns;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &q,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(q) == SQLITE_ROW)
            if (auto* c = reinterpret_cast<const char*>(sqlite3_column_text(q, 0)))
                columns += std::string(columns.empty() ? "" : ",") + c;
    sqlite3_finalize(q);
    if (columns != "key,kind,ival,sval")
        return {Status::Broken, "its prefs table has the columns (" + columns + ")"};
    return {};
}

PrefsFile::Result PrefsFile::prepareForWrites() {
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
    if (rc != SQLITE_OK) return fromCode(rc, "it cannot be prepared");
    // journal_mode answers with the mode it could set: a read-only file keeps its own.
    sqlite3_stmt* q = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        if (auto* m = reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) mode = m;
    sqlite3_finalize(q);
    if (mode != "wal" && mode != "memory") return {Status::NeedsReadOnly, "journal " + mode};
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                           "ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, sval=?4",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &remove_, nullptr) !=
            SQLITE_OK)
        return {Status::Failed, sqlite3_errmsg(db_)};
    return {};
}

PrefsFile::Result PrefsFile::readAll(PrefsValues& out, std::vector<std::string>& unreadable) {
    out.clear();
    unreadable.clear();
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(all);
        // A store made but never written has no table yet: nothing to read.
        if (std::string_view(sqlite3_errmsg(db_)).starts_with("no such table")) return {};
        return fromCode(rc, "it cannot be read");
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
                out[key] = static_cast<int32_t>(v);
                continue;
            }
        } else if (kind == kKindString && sqlite3_column_type(all, 3) == SQLITE_TEXT) {
            auto* s = reinterpret_cast<const char*>(sqlite3_column_text(all, 3));
            out[key] = std::string(s, static_cast<size_t>(sqlite3_column_bytes(all, 3)));
            continue;
        }
        unreadable.push_back(key);
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE ? Result{} : fromCode(rc, "it cannot be read");
}

PrefsFile::Result PrefsFile::begin() {
    if (!writable()) return {Status::NeedsReadOnly, "the store is read-only"};
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fromCode(rc, "the store cannot be written");
    inTransaction_ = true;
    return {};
}

PrefsFile::Result PrefsFile::put(const PrefsChange& change) {
    sqlite3_stmt* q = change.value ? upsert_ : remove_;
    sqlite3_reset(q);
    const std::string& key = change.key;
    sqlite3_bind_text(q, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (change.value) {
        if (const auto* i = std::get_if<int32_t>(&*change.value)) {
            sqlite3_bind_int(q, 2, kKindInt);
            sqlite3_bind_int64(q, 3, *i);
            sqlite3_bind_null(q, 4);
        } else {
            const auto& s = std::get<std::string>(*change.value);
            sqlite3_bind_int(q, 2, kKindString);
            sqlite3_bind_null(q, 3);
            sqlite3_bind_text(q, 4, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }
    int rc = sqlite3_step(q);
    Result r = rc == SQLITE_DONE ? Result{} : fromCode(rc, "\"" + key + "\" cannot be written");
    sqlite3_reset(q);
    return r;
}

PrefsFile::Result PrefsFile::commit() {
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        inTransaction_ = false;
        return {};
    }
    Result r = fromCode(rc, "the store cannot be written");
    rollback();
    return r;
}

void PrefsFile::rollback() {
    // A failed statement may have ended the transaction already; then this does nothing.
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
}

void PrefsFile::checkpoint() {
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
