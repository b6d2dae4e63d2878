#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/PrefsFile.h"

namespace engine {

// What became of a write.
enum class SaveResult {
    Written,  // it is on disk
    Kept,     // it holds for this run and reaches the disk when the store can be written
    Refused,  // the disk failed: nothing changed
};

// Integers and strings by key, in one SQLite file; reads come from memory. Every write is a
// committed transaction, and changes written together (a payment and what it buys) land
// together or not at all, so a killed process loses nothing it was told was written and
// never half of a purchase.
//
// A file that is not a store is renamed aside and a fresh store begins; one that cannot be
// renamed is left alone. A file the disk fails to give is read again, and never taken for a
// broken one. A store locked by another program is waited for at start, then read as it
// stands if it can be. A read-only store is read and played from. Whenever the file cannot
// be written (locked, read-only, unreadable, not there), writes are kept for the run and
// tried again, without waiting, at later writes and once a second, so that the session's
// values reach the disk once the file can be written. A kept change whose key the file
// changed meanwhile (another program wrote it) gives way: the player's saved value stays;
// a count is raised or lowered from what the file holds, so it never gives way.
//
// One game holds the file at a time: the last one started, or brought back to the front.
// A game whose file another of ours has taken is open elsewhere: it keeps its changes for
// the run (payments are refused), and when it is brought back it reads the file again,
// takes it back and writes what it kept.
class PrefsStore {
  public:
    using Value = PrefsValue;

    static constexpr int defaultBusyTimeoutMs = 3000;
    static constexpr double retryInterval = 1.0;  // seconds between attempts to reopen

    PrefsStore();  // in memory, for tests: every write is written
    explicit PrefsStore(const std::string& path, int busyTimeoutMs = defaultBusyTimeoutMs,
                        const std::string& vfs = {});
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t getInt(const std::string& key, int32_t def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const { return values().count(key) != 0; }

    // Changes as one transaction. With `allOrNothing`, a disk failure refuses them all and
    // changes nothing; otherwise they are kept for the run, as when the file is locked.
    SaveResult commit(const std::vector<PrefsChange>& changes, bool allOrNothing = true);
    // Raises (or lowers) a count from what the file holds; the count as it stands after.
    int32_t addInt(const std::string& key, int64_t delta);
    // One key each; true when it is on disk, false when kept for the run (`lastError` says
    // why).
    bool setInt(const std::string& key, int32_t value);
    bool setString(const std::string& key, const std::string& value);
    bool deleteKey(const std::string& key);
    bool deleteAll();

    const std::string& lastError() const { return lastError_; }
    bool readOnly() const { return readOnly_; }
    // The session's values live in memory only: the file is not open for writing.
    bool inMemory() const { return !file_.writable(); }
    // Every write of this run so far is on disk (and in lasting storage, where the disk is
    // only a copy of it).
    bool keepsProgress() const {
        return forTests_ ||
               (!elsewhere_ && kept_.empty() && file_.writable() && !lastingCopyFailed_);
    }
    // Another game of ours holds the file now; this one writes nothing to it until it is
    // brought back.
    bool openElsewhere() const { return elsewhere_; }
    // Another game took the file (the browser's page hears it from the other tab).
    void heldElsewhere(const std::string& why);
    // The player came back to this game: when it is open elsewhere, it reads the file again
    // and takes it back (where the file's folder is a copy of lasting storage, the platform
    // first reads it again, then calls `bringBack`).
    void comeBack();
    void bringBack();
    void setReadAgain(std::function<void()> readAgain) { readAgain_ = std::move(readAgain); }
    // What the player should be told of their saves at start, once: a saved game that could
    // not be read, and where it was kept. Empty when all is well.
    const std::string& startNotice() const { return startNotice_; }
    size_t keptChanges() const;
    // Tries the kept changes again when there are any; `now` is the run's real time.
    void retry(double now);
    // Every write is already committed; this also folds the write-ahead log into the file.
    void save();

    // Where the file's folder is only a copy of lasting storage (a browser's IndexedDB), the
    // platform copies it out after each write that reached the file, and says how that went:
    // until a copy succeeds after a failed one, progress counts as not kept.
    void setAfterWrite(std::function<void()> copyOut) { afterWrite_ = std::move(copyOut); }
    void lastingCopyDone(bool ok, const std::string& why = {});

    const PrefsValues& values() const { return sandbox_ ? *sandbox_ : values_; }

    // Reads and writes that never reach the file: a match played again plays in one, from a
    // copy of the store with `over` applied, and leaves the store as it found it.
    void beginSandbox(const std::vector<PrefsChange>& over);
    void endSandbox() { sandbox_.reset(); }
    bool inSandbox() const { return sandbox_.has_value(); }
    const std::string& path() const { return path_; }
    // Where a broken file was moved, when one was.
    const std::optional<std::string>& setAsidePath() const { return setAside_; }

  private:
    enum class Attempt { Done, Busy, DiskFailed, Elsewhere, NotCovered };
    bool connect(bool atStart);
    PrefsFile::Result openAndRead(bool atStart);
    void claimAtStart();
    Attempt takeHold();
    void watchHolder();
    SaveResult whileElsewhere(const std::vector<PrefsChange>& changes);
    void refuse(const std::vector<PrefsChange>& changes);
    bool readAsItStands();
    bool readFrozen();
    PrefsFile::Result readFile();
    bool setAside(const std::string& reason, bool say);
    Attempt writeNow(const std::vector<PrefsChange>& changes);
    Attempt flushKept(bool* lastGaveWay);
    Attempt mergeKept(bool* lastGaveWay, bool reopened);
    Attempt classify(const PrefsFile::Result& r);
    void keep(const std::vector<PrefsChange>& changes, const std::string& why);
    void written();

    std::string path_, vfs_;
    std::optional<std::string> setAside_;
    std::string lastError_;
    std::string startNotice_;
    bool forTests_ = false;
    bool readOnly_ = false;
    bool keptSaid_ = false;
    bool lastingCopyFailed_ = false;
    bool elsewhere_ = false;
    std::function<void()> afterWrite_, readAgain_;
    // This game's mark in the file while it holds it, and the mark it may write over without
    // another game having taken the file since (none: any, when it is brought back).
    int32_t id_ = 0;
    std::optional<int32_t> mayTakeFrom_;
    int busyTimeoutMs_ = defaultBusyTimeoutMs;
    double now_ = 0;
    double lastReopen_ = -std::numeric_limits<double>::infinity();
    PrefsFile file_;
    PrefsValues values_;  // what the game reads: the file's values and this run's changes
    std::optional<PrefsValues> sandbox_;  // read and written instead, while one is open
    PrefsValues base_;                    // what the file held, as this run last read or wrote it
    std::vector<std::vector<PrefsChange>> kept_;  // not yet on disk, oldest first
};

namespace Prefs {
int32_t getInt(const std::string& key, int32_t def = 0);
std::string getString(const std::string& key, const std::string& def = "");
bool setInt(const std::string& key, int32_t value);
bool setString(const std::string& key, const std::string& value);
bool hasKey(const std::string& key);
bool deleteKey(const std::string& key);
// Raises (or lowers) a count by the rule of counts, from what the file holds.
int32_t addInt(const std::string& key, int64_t delta);
void deleteAll();
void save();
// Every write of this run so far is on disk.
bool keepsProgress();
bool openElsewhere();
const std::string& startNotice();
// While a sandbox is open, reads see a copy of the store with `over` applied and writes change
// only that copy: a match played again saves nothing.
void beginSandbox(const std::vector<PrefsChange>& over);
void endSandbox();
bool inSandbox();

// Several keys written as one: on disk together or not at all. Reads through it see its own
// changes first, so a count can be read and raised within it.
class Transaction {
  public:
    Transaction& setInt(const std::string& key, int32_t value);
    Transaction& setString(const std::string& key, const std::string& value);
    Transaction& deleteKey(const std::string& key);
    // A count raised (or lowered) from what the file holds when it is written; with
    // `mustCover`, a lowering the count no longer covers there refuses the whole transaction.
    Transaction& add(const std::string& key, int64_t delta, bool mustCover = false);
    int32_t getInt(const std::string& key, int32_t def = 0) const;
    bool hasKey(const std::string& key) const;
    bool empty() const { return changes_.empty(); }
    // Refused: nothing changed, and an error line says why.
    SaveResult commit();

  private:
    std::optional<PrefsValue> valueOf(const std::string& key) const;
    std::vector<PrefsChange> changes_;
};
}  // namespace Prefs

}  // namespace engine
