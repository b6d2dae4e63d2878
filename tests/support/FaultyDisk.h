#pragma once

#include <string>

namespace testing_support {

// An SQLite file layer over the platform's own, for the store's tests: it counts the calls
// that change a file (writes, truncations, syncs, deletions, the shared-memory setup) and the
// busy waits, and it can
// fail a chosen change as a failing disk does, or copy the store's files as they stand before
// every change, which is what a process killed at that moment leaves behind.
class FaultyDisk {
  public:
    static constexpr const char* name = "tf-faulty";

    // The one layer, registered on first use; `reset` forgets every fault and count.
    static FaultyDisk& get();
    void reset();

    int changes() const { return changes_; }
    bool fired() const { return fired_; }  // a fault has been returned since the last reset
    int sleeps() const { return sleeps_; }
    // Change number `n` from now (1 for the next) fails with `sqliteError`; with `lasting`,
    // every later one fails too, as a full disk does.
    void failChange(int n, int sqliteError, bool lasting = false);
    // Read number `n` from now fails with `sqliteError` (an I/O error); with `lasting`, every
    // later one fails too, as a disk that cannot be read does.
    void failRead(int n, int sqliteError, bool lasting = false);
    int reads() const { return reads_; }
    // Open number `n` from now of a file for writing finds it cannot be opened so, and opens
    // it read-only instead, as the platform's layer does when the system refuses the first.
    void openReadOnly(int n);
    // Before every change to a file whose name starts with `storePath`, copies the store
    // (the file, its -wal and its -shm) into `folder`/0, `folder`/1, ...; returns how many
    // copies there are.
    void copyBeforeChanges(const std::string& storePath, const std::string& folder);
    int copies() const { return copies_; }
    // The store's files as they stand now, as one more copy.
    void copyNow();

    // Used by the layer itself.
    int beforeChange(const char* file);
    int beforeRead();
    bool opensReadOnly();
    void slept() { ++sleeps_; }

  private:
    FaultyDisk() = default;
    int changes_ = 0, sleeps_ = 0;
    int failAt_ = 0, failError_ = 0;
    int reads_ = 0, failReadAt_ = 0, failReadError_ = 0;
    bool readsLasting_ = false;
    int opens_ = 0, readOnlyOpenAt_ = 0;
    bool lasting_ = false, fired_ = false;
    std::string storePath_, folder_;
    int copies_ = 0;
};

}  // namespace testing_support
