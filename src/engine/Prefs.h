#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integers and strings by key, in one SQLite file. Every write is its own committed
// transaction, so a killed process loses nothing it had written; reads come from memory.
// A file that is not a store is renamed aside and a fresh store begins; one that cannot be
// renamed is left alone and the run keeps its settings in memory. A store locked by another
// program is waited for, then (still locked) left alone too. A read-only store is read and
// played from. A write that fails keeps the value for the run and says so.
class PrefsStore {
  public:
    using Value = std::variant<int32_t, std::string>;

    static constexpr int defaultBusyTimeoutMs = 3000;

    PrefsStore();  // in memory, for tests
    explicit PrefsStore(const std::string& path, int busyTimeoutMs = defaultBusyTimeoutMs);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t getInt(const std::string& key, int32_t def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // False when the value could not be written to the file (it still holds for this run);
    // `lastError` says why.
    bool setInt(const std::string& key, int32_t value);
    bool setString(const std::string& key, const std::string& value);
    bool deleteKey(const std::string& key);
    bool deleteAll();
    const std::string& lastError() const { return lastError_; }
    bool readOnly() const { return readOnly_; }
    bool inMemory() const { return inMemory_; }
    // Every write is already committed; this also folds the write-ahead log into the file.
    void save();

    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& path() const { return path_; }
    // Where a broken file was moved, when one was.
    const std::optional<std::string>& setAsidePath() const { return setAside_; }

  private:
    enum class Opened { Ok, NeedsReadOnly, Busy, Broken, Unavailable };
    struct Outcome {
        Opened status;
        std::string reason;
    };
    Outcome open(const std::string& path, bool readOnly);
    Outcome openFile(const std::string& path);
    Outcome checkSchema();
    Outcome prepareForWrites();
    Outcome loadAll();
    void openInMemory();
    void closeDb();
    bool setAside(const std::string& reason);
    bool fail(const std::string& what);
    bool write(const std::string& key, const Value& value);

    std::string path_;
    std::optional<std::string> setAside_;
    std::string lastError_;
    bool failureLogged_ = false;
    bool readOnly_ = false;
    bool inMemory_ = false;
    int busyTimeoutMs_ = defaultBusyTimeoutMs;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, Value> values_;
};

namespace Prefs {
int32_t getInt(const std::string& key, int32_t def = 0);
std::string getString(const std::string& key, const std::string& def = "");
bool setInt(const std::string& key, int32_t value);
bool setString(const std::string& key, const std::string& value);
bool hasKey(const std::string& key);
bool deleteKey(const std::string& key);
void deleteAll();
void save();
}  // namespace Prefs

}  // namespace engine
