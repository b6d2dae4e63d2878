#include "engine/PrefsFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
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

// Whether the check's verdict names a page the disk failed to give ("... error code=266"), as
// opposed to pages that hold nonsense: the first is the disk's moment, the second damage.
bool verdictIsReadError(const std::string& verdict) {
    const std::string mark = "error code=";
    for (size_t at = verdict.find(mark); at != std::string::npos; at = verdict.find(mark, at + 1))
        if ((std::atoi(verdict.c_str() + at + mark.size()) & 0xFF) == SQLITE_IOERR) return true;
    return false;
}

// Where the store's files are, before SQLite opens them: a name its file layer takes, and
// regular files only, since opening a pipe or a device may block or read nonsense.
PrefsFile::Result checkPlace(const std::string& path, const std::string& vfs) {
    using Status = PrefsFile::Status;
    std::error_code ec;
    size_t longest = 512;
    if (sqlite3_vfs* layer = sqlite3_vfs_find(vfsName(vfs))) longest = layer->mxPathname;
    std::string full = std::filesystem::absolute(path, ec).string();
    if (full.size() + sizeof "-journal" > longest)
        return {Status::Failed, "its name is " + std::to_string(full.size()) +
                                    " characters long, and a store's name may have at most " +
                                    std::to_string(longest - sizeof "-journal")};
    for (const char* side : {"", "-wal", "-shm"}) {
        auto st = std::filesystem::status(path + side, ec);
        if (ec || st.type() == std::filesystem::file_type::not_found ||
            st.type() == std::filesystem::file_type::regular)
            continue;
        std::string what =
            st.type() == std::filesystem::file_type::directory ? "a folder" : "not a regular file";
        return {Status::Failed, std::string(*side ? "its " : "it ") + (*side ? side + 1 : "") +
                                    (*side ? " file " : "") + "is " + what};
    }
    return {};
}

PrefsFile::Result tooBig() {
    PrefsFile::Result r{PrefsFile::Status::Failed, "a saved value is too long to read"};
    r.tooBig = true;
    return r;
}

constexpr const char* kAllRows = "SELECT key, kind, ival, sval FROM prefs ORDER BY key";
constexpr const char* kRowsAfter =
    "SELECT key, kind, ival, sval FROM prefs WHERE key > ?1 ORDER BY key";
constexpr const char* kRowsBack = "SELECT key, kind, ival, sval FROM prefs ORDER BY key DESC";
constexpr const char* kRowsBackTo =
    "SELECT key, kind, ival, sval FROM prefs WHERE key > ?1 ORDER BY key DESC";

std::string columnText(sqlite3_stmt* q, int column) {
    auto* t = static_cast<const char*>(sqlite3_column_blob(q, column));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(q, column))) : "";
}

// A row's value from its kind, ival and sval columns, starting at `first`; none when it is of
// no kind we write.
std::optional<PrefsValue> valueOf(sqlite3_stmt* q, int first) {
    int kind = sqlite3_column_int(q, first);
    if (kind == kKindInt && sqlite3_column_type(q, first + 1) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(q, first + 1);
        if (v >= INT32_MIN && v <= INT32_MAX) return PrefsValue(static_cast<int32_t>(v));
    } else if (kind == kKindString && sqlite3_column_type(q, first + 2) == SQLITE_TEXT) {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, first + 2));
        return PrefsValue(std::string(t, static_cast<size_t>(sqlite3_column_bytes(q, first + 2))));
    }
    return std::nullopt;
}

}  // namespace

int32_t countAfter(int64_t count, int64_t delta) {
    int64_t sum = 0;
    if (__builtin_add_overflow(count, delta, &sum))
        sum = delta > 0 ? std::numeric_limits<int64_t>::max() : 0;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

int32_t countIn(const std::optional<PrefsValue>& value) {
    const int32_t* n = value ? std::get_if<int32_t>(&*value) : nullptr;
    return n && *n > 0 ? *n : 0;
}

std::optional<PrefsValue> changed(const std::optional<PrefsValue>& current,
                                  const PrefsChange& change) {
    if (change.add) return PrefsValue(countAfter(countIn(current), *change.add));
    return change.value;
}

bool covers(const std::optional<PrefsValue>& current, const PrefsChange& change) {
    return !change.add || !change.mustCover || *change.add >= 0 ||
           int64_t{countIn(current)} + *change.add >= 0;
}

PrefsFile::~PrefsFile() {
    close();
}

void PrefsFile::close() {
    if (inTransaction_) rollback();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(getOne_);
    upsert_ = remove_ = getOne_ = nullptr;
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
    return {Status::Failed, why, (rc & 0xFF) == SQLITE_IOERR};
}

PrefsFile::Result PrefsFile::open(const std::string& path, bool readOnly, int busyTimeoutMs,
                                  const std::string& vfs) {
    close();
    bool memory = path == ":memory:";
    std::error_code ec;
    if (!memory)
        if (Result r = checkPlace(path, vfs); !r.ok()) return r;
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
        return {Status::Failed, why, (rc & 0xFF) == SQLITE_IOERR};
    }
    // The system may refuse the file for writing at that moment (SQLite then opens it
    // read-only without a word): such a handle is no writer, and the store opens it again.
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        close();
        return {Status::NeedsReadOnly, "it was opened read-only"};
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
    if (Result r = checkPlace(path, vfs); !r.ok()) return r;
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
    if (verdict != "ok" && verdictIsReadError(verdict))
        return {Status::Failed, "it cannot be read: " + verdict, true};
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

// Runs `sql` (rows after `after`, when there is one) into `out` until it ends or fails;
// `follow`, when given, follows the last key read.
PrefsFile::Result PrefsFile::scan(const char* sql, const std::optional<std::string>& after,
                                  PrefsValues& out, std::vector<std::string>& skipped,
                                  std::optional<std::string>* follow) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &q, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(q);
        // A store made but never written has no table yet: nothing to read.
        if (std::string_view(sqlite3_errmsg(db_)).starts_with("no such table")) return {};
        return fromCode(rc, "it cannot be read");
    }
    if (after)
        sqlite3_bind_text(q, 1, after->data(), static_cast<int>(after->size()), SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        // Keys are read whole, NUL characters included.
        std::string key = columnText(q, 0);
        if (std::optional<PrefsValue> v = valueOf(q, 1))
            out[key] = std::move(*v);
        else
            skipped.push_back("The saved value of \"" + key + "\" is unreadable and was skipped");
        if (follow) *follow = std::move(key);
    }
    sqlite3_finalize(q);
    if (rc == SQLITE_DONE) return {};
    return rc == SQLITE_TOOBIG ? tooBig() : fromCode(rc, "it cannot be read");
}

// The first key after `after` (the first of all without it), read alone.
PrefsFile::Result PrefsFile::keyAfter(const std::optional<std::string>& after,
                                      std::optional<std::string>& key) {
    key.reset();
    sqlite3_stmt* q = nullptr;
    const char* sql = after ? "SELECT key FROM prefs WHERE key > ?1 ORDER BY key LIMIT 1"
                            : "SELECT key FROM prefs ORDER BY key LIMIT 1";
    int rc = sqlite3_prepare_v2(db_, sql, -1, &q, nullptr);
    if (rc == SQLITE_OK && after)
        sqlite3_bind_text(q, 1, after->data(), static_cast<int>(after->size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(q);
    if (rc == SQLITE_ROW) key = columnText(q, 0);
    sqlite3_finalize(q);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return {};
    return rc == SQLITE_TOOBIG ? tooBig() : fromCode(rc, "it cannot be read");
}

PrefsFile::Result PrefsFile::readAll(PrefsValues& out, std::vector<std::string>& skipped) {
    out.clear();
    skipped.clear();
    // A row over the limit fails before SQLite reads it into memory; it is skipped by its key
    // and the rows after it are read on.
    int before = sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kLargestValue);
    const std::string tooLong = " longer than " + std::to_string(kLargestValue) + " bytes";
    std::optional<std::string> after;  // the last key read or skipped
    Result r;
    for (;;) {
        r = scan(after ? kRowsAfter : kAllRows, after, out, skipped, &after);
        if (!r.tooBig) break;
        std::optional<std::string> big;
        r = keyAfter(after, big);
        if (r.ok() && big) {
            skipped.push_back("The saved value of \"" + *big + "\" is" + tooLong +
                              " and was skipped");
            after = big;
            continue;
        }
        if (!r.tooBig) break;
        // The key itself is too long to read: what lies beyond it is read from the end back.
        r = scan(after ? kRowsBackTo : kRowsBack, after, out, skipped, nullptr);
        if (r.tooBig) r = {};
        skipped.push_back("A saved key is" + tooLong +
                          " and was skipped, with any keys between two such keys");
        break;
    }
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, before);
    return r;
}

PrefsFile::Result PrefsFile::get(const std::string& key, std::optional<PrefsValue>& out) {
    out.reset();
    if (!getOne_ && sqlite3_prepare_v2(db_, "SELECT kind, ival, sval FROM prefs WHERE key=?1", -1,
                                       &getOne_, nullptr) != SQLITE_OK)
        return fromCode(sqlite3_errcode(db_), "it cannot be read");
    sqlite3_reset(getOne_);
    sqlite3_bind_text(getOne_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(getOne_);
    if (rc == SQLITE_ROW) out = valueOf(getOne_, 0);
    sqlite3_reset(getOne_);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? Result{}
                                                 : fromCode(rc, "\"" + key + "\" cannot be read");
}

PrefsFile::Result PrefsFile::holder(int32_t& out) {
    out = 0;
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &q, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(q);
    if (rc == SQLITE_ROW) out = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    return rc == SQLITE_ROW ? Result{} : fromCode(rc, "it cannot be read");
}

PrefsFile::Result PrefsFile::setHolder(int32_t id) {
    std::string sql = "PRAGMA user_version=" + std::to_string(id);
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Result{} : fromCode(rc, "the store cannot be written");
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
