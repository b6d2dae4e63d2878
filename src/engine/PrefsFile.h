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

// One change to the store: a value to write, or none to delete the key; or, with `add`, a
// count raised (or lowered) from what it holds where the change is written, by the rule of
// counts (`countAfter`), so that two writers never undo each other's credits.
struct PrefsChange {
    PrefsChange(std::string k, std::optional<PrefsValue> v)
        : key(std::move(k)), value(std::move(v)) {}
    static PrefsChange count(std::string key, int64_t delta, bool mustCover = false) {
        PrefsChange c(std::move(key), std::nullopt);
        c.add = delta;
        c.mustCover = mustCover;
        return c;
    }

    std::string key;
    std::optional<PrefsValue> value;
    std::optional<int64_t> add;
    // A lowering `add` that must be covered: where the count holds less, nothing of the
    // changes written with it is written (a payment the balance no longer covers).
    bool mustCover = false;
};

// The rule of saved counts: worked out in 64 bits, never below 0, never past the 32-bit limit.
int32_t countAfter(int64_t count, int64_t delta);
// A saved value read as a count: a whole number of 0 or more; anything else counts as 0.
int32_t countIn(const std::optional<PrefsValue>& value);
// What `change` leaves of `current`, and whether `current` covers it.
std::optional<PrefsValue> changed(const std::optional<PrefsValue>& current,
                                  const PrefsChange& change);
bool covers(const std::optional<PrefsValue>& current, const PrefsChange& change);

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
    // The longest key or string value read or written, in bytes: a player's name needs a few
    // hundred; a longer one in the file is skipped rather than read into memory.
    static constexpr int kLargestValue = 64 * 1024;

    struct Result {
        Status status = Status::Ok;
        std::string reason;
        bool ok() const { return status == Status::Ok; }
        // The disk could not be read or written at that moment: a second try may work.
        bool ioError = false;
        bool tooBig = false;  // a row is longer than kLargestValue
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

    // Every value; `skipped` says, a line each, what was not read (unreadable rows, values
    // too long) so that the rest is read whole.
    Result readAll(PrefsValues& out, std::vector<std::string>& skipped);
    // One key's value as the file holds it now (inside a write transaction: as it will stay).
    Result get(const std::string& key, std::optional<PrefsValue>& out);
    // The game holding the file (0: none has claimed it), kept in the file's header, which
    // every writer of ours sets before it writes.
    Result holder(int32_t& out);
    Result setHolder(int32_t id);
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
    Result scan(const char* sql, const std::optional<std::string>& after, PrefsValues& out,
                std::vector<std::string>& skipped, std::optional<std::string>* follow);
    Result keyAfter(const std::optional<std::string>& after, std::optional<std::string>& key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* getOne_ = nullptr;
    bool inTransaction_ = false;
};

}  // namespace engine
