#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefsValue = std::variant<int32_t, std::string>;
using PrefsValues = std::map<std::string, PrefsValue>;

// One change to the store: a value to write, or none to delete the key.
struct PrefsChange {
    std::string key;
    std::optional<PrefsValue> value;
};

// The SQLite file under the preferences store: opens and checks it, reads it whole, and
// writes changes inside transactions. It never waits longer than the busy timeout it is
// given, and it says why when something fails.
class PrefsFile {
  public:
    enum class Status {
        Ok,
        Busy,           // another program holds a lock: try again later
        Broken,         // not our store: set it aside
        NeedsReadOnly,  // it cannot be written, but may be read
        Failed,         // the disk failed (an I/O error, a full disk, a file that is no file)
    };
    struct Result {
        Status status = Status::Ok;
        std::string reason;
        bool ok() const { return status == Status::Ok; }
    };

    PrefsFile() = default;
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Opens `path` (":memory:" for a store in memory) and checks it is ours, before anything
    // is written to it; `vfs` names an SQLite file layer (empty: the platform's own).
    Result open(const std::string& path, bool readOnly, int busyTimeoutMs, const std::string& vfs);
    // Reads a file as it stands on disk, without its locks or its write-ahead log: what can
    // be known of a store that another program holds.
    Result openFrozen(const std::string& path, const std::string& vfs);
    bool isOpen() const { return db_ != nullptr; }
    bool writable() const { return upsert_ != nullptr; }
    void setBusyTimeout(int ms);
    void close();

    Result readAll(PrefsValues& out, std::vector<std::string>& unreadable);
    // A write transaction: begin takes the write lock at once (or answers Busy); every put
    // inside it and the commit land together or not at all.
    Result begin();
    Result put(const PrefsChange& change);
    Result commit();
    void rollback();
    // Folds the write-ahead log into the file, without waiting for readers.
    void checkpoint();

  private:
    Result checkSchema();
    Result prepareForWrites();
    Result fromCode(int rc, const std::string& what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    bool inTransaction_ = false;
};

}  // namespace engine
