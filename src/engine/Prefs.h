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
// A file that cannot be used as the store is renamed aside and a fresh store begins.
class PrefsStore {
  public:
    using Value = std::variant<int32_t, std::string>;

    PrefsStore();  // in memory, for tests
    explicit PrefsStore(const std::string& path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t getInt(const std::string& key, int32_t def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void setInt(const std::string& key, int32_t value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();
    // Every write is already committed; this also folds the write-ahead log into the file.
    void save();

    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& path() const { return path_; }
    // Where a broken file was moved, when one was.
    const std::optional<std::string>& setAsidePath() const { return setAside_; }

  private:
    bool open(const std::string& path);
    bool prepareSchema();
    bool loadAll();
    void closeDb();
    void setAside(const std::string& reason);
    void write(const std::string& key, const Value& value);

    std::string path_;
    std::optional<std::string> setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, Value> values_;
};

namespace Prefs {
int32_t getInt(const std::string& key, int32_t def = 0);
std::string getString(const std::string& key, const std::string& def = "");
void setInt(const std::string& key, int32_t value);
void setString(const std::string& key, const std::string& value);
bool hasKey(const std::string& key);
void deleteKey(const std::string& key);
void deleteAll();
void save();
}  // namespace Prefs

}  // namespace engine
