/*
 * Puts a layer between SQLite and the platform's file system that counts calls and can make chosen
 * ones fail. SQLite calls the free functions here through two tables: one for the layer, filled in
 * `get`, and one for open files, built in `xOpen`. Those that read, change or open for writing
 * first ask the single FaultyDisk object, and the rest pass straight through. Faults are set as
 * absolute call numbers, so the counters and the settings belong together and are cleared together
 * by `reset`.
 */
#include "support/FaultyDisk.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

// Looked up once and kept. Our layer is registered without becoming the default, so the default
// found here is the platform's.
sqlite3_vfs* platform() {
    static sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

// Our file, with the platform's file right behind it in the same allocation.
struct File {
    // Must stay first: SQLite only knows a `sqlite3_file*`, and the functions below cast that
    // pointer back to `File*`.
    sqlite3_file base;
    sqlite3_file* real;
    // Not a copy: SQLite keeps the name valid until the file is closed.
    const char* name;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Counts one change to this file and gives the fault to return, or SQLITE_OK. Callers ask before
// they touch the real file, so a failed change leaves it as it was.
int change(sqlite3_file* f) {
    return FaultyDisk::get().beforeChange(reinterpret_cast<File*>(f)->name);
}

int xClose(sqlite3_file* f) {
    int rc = real(f)->pMethods->xClose(real(f));
    // SQLite takes a file with null methods as not open.
    f->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    // A failed read returns before the platform is asked, so `buf` is left unfilled.
    if (int rc = FaultyDisk::get().beforeRead(); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xRead(real(f), buf, n, at);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (int rc = change(f); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int rc = change(f); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (int rc = change(f); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// Mapping the shared-memory file sets it up on first use (sizes and writes it): a change.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (int rc = change(f); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), at, p);
}

// Builds our table to match the platform's version, as SQLite uses the version to tell which later
// methods exist. With version 2 the shared-memory calls are set and the fetch calls stay null;
// above 3 it is held at 3, the last version wrapped here.
sqlite3_io_methods methodsFor(const sqlite3_io_methods& theirs) {
    sqlite3_io_methods m{};
    m.iVersion = theirs.iVersion < 3 ? theirs.iVersion : 3;
    m.xClose = xClose;
    m.xRead = xRead;
    m.xWrite = xWrite;
    m.xTruncate = xTruncate;
    m.xSync = xSync;
    m.xFileSize = xFileSize;
    m.xLock = xLock;
    m.xUnlock = xUnlock;
    m.xCheckReservedLock = xCheckReservedLock;
    m.xFileControl = xFileControl;
    m.xSectorSize = xSectorSize;
    m.xDeviceCharacteristics = xDeviceCharacteristics;
    if (m.iVersion >= 2) {
        m.xShmMap = xShmMap;
        m.xShmLock = xShmLock;
        m.xShmBarrier = xShmBarrier;
        m.xShmUnmap = xShmUnmap;
    }
    if (m.iVersion >= 3) {
        m.xFetch = xFetch;
        m.xUnfetch = xUnfetch;
    }
    return m;
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* ours = reinterpret_cast<File*>(f);
    // The space after our struct is there because `szOsFile` asks SQLite for both sizes together.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    // SQLite passes a null name for temporary files.
    ours->name = name ? name : "";
    ours->base.pMethods = nullptr;
    // The order of the test matters: only opens for writing reach `opensReadOnly`, which counts
    // each call.
    bool readOnlyInstead =
        (flags & SQLITE_OPEN_READWRITE) != 0 && FaultyDisk::get().opensReadOnly();
    if (readOnlyInstead)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = platform()->xOpen(platform(), name, ours->real, flags, outFlags);
    // Tells SQLite which access it really got, so that it treats the database as read-only.
    if (readOnlyInstead && outFlags) *outFlags = flags;
    // Decided by the methods and not by `rc`: SQLite calls `xClose` whenever they are set, even
    // after a failed open, and the platform's file must then be closed through ours.
    if (ours->real->pMethods) {
        // The platform's files all share one table of methods, and SQLite keeps the pointer.
        static const sqlite3_io_methods wrapped = methodsFor(*ours->real->pMethods);
        ours->base.pMethods = &wrapped;
    }
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    // Asked before deleting, so a copy made here still holds the file that is about to go.
    if (int rc = FaultyDisk::get().beforeChange(name); rc != SQLITE_OK) return rc;
    return platform()->xDelete(platform(), name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return platform()->xAccess(platform(), name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return platform()->xFullPathname(platform(), name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return platform()->xRandomness(platform(), n, out);
}
int xSleep(sqlite3_vfs*, int micros) {
    FaultyDisk::get().slept();
    return platform()->xSleep(platform(), micros);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return platform()->xCurrentTime(platform(), out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return platform()->xGetLastError ? platform()->xGetLastError(platform(), n, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return platform()->xCurrentTimeInt64(platform(), out);
}

// A missing source is passed over, as a store need not have its side files. Errors go to `ec` and
// are not reported.
void copyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(from, ec)) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

FaultyDisk& FaultyDisk::get() {
    // Runs once, on the first call. The table is static because SQLite keeps its address, and the
    // object is never deleted, so it outlasts any connection still open at exit.
    static FaultyDisk* disk = [] {
        static sqlite3_vfs vfs{};
        vfs.iVersion = 2;
        // Room for our struct and the platform's file behind it; `xOpen` depends on this sum.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + platform()->szOsFile;
        vfs.mxPathname = platform()->mxPathname;
        vfs.zName = name;
        vfs.xOpen = xOpen;
        vfs.xDelete = xDelete;
        vfs.xAccess = xAccess;
        vfs.xFullPathname = xFullPathname;
        vfs.xRandomness = xRandomness;
        vfs.xSleep = xSleep;
        vfs.xCurrentTime = xCurrentTime;
        vfs.xGetLastError = xGetLastError;
        vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 0 keeps the platform's layer as the default, so only connections that ask for ours
        // by name use it.
        sqlite3_vfs_register(&vfs, 0);
        return new FaultyDisk();
    }();
    return *disk;
}

void FaultyDisk::reset() {
    changes_ = sleeps_ = 0;
    failAt_ = failError_ = 0;
    lasting_ = fired_ = false;
    storePath_.clear();
    folder_.clear();
    copies_ = 0;
    reads_ = failReadAt_ = failReadError_ = 0;
    readsLasting_ = false;
    opens_ = readOnlyOpenAt_ = 0;
}

void FaultyDisk::failRead(int n, int sqliteError, bool lasting) {
    // Stored as an absolute number: after 7 reads, `n` = 1 gives 8, the next one. 0 means no fault
    // is set.
    failReadAt_ = reads_ + n;
    failReadError_ = sqliteError;
    readsLasting_ = lasting;
}

int FaultyDisk::beforeRead() {
    ++reads_;
    // With `failReadAt_` at 8, read 8 fails; reads 9 and on fail only when lasting.
    if (failReadAt_ > 0 && (reads_ == failReadAt_ || (readsLasting_ && reads_ > failReadAt_))) {
        fired_ = true;
        return failReadError_;
    }
    return SQLITE_OK;
}

void FaultyDisk::openReadOnly(int n) {
    readOnlyOpenAt_ = opens_ + n;
}

bool FaultyDisk::opensReadOnly() {
    ++opens_;
    // Only the one open with this number is affected; there is no lasting form.
    if (opens_ != readOnlyOpenAt_) return false;
    fired_ = true;
    return true;
}

void FaultyDisk::failChange(int n, int sqliteError, bool lasting) {
    // Counted from the changes so far, whichever file they were made to.
    failAt_ = changes_ + n;
    failError_ = sqliteError;
    lasting_ = lasting;
}

void FaultyDisk::copyBeforeChanges(const std::string& storePath, const std::string& folder) {
    storePath_ = storePath;
    folder_ = folder;
    copies_ = 0;
}

void FaultyDisk::copyNow() {
    if (folder_.empty()) return;
    // The number goes up with each copy, so folders follow the order of the changes: 0 is the
    // state before the first one copied.
    fs::path into = fs::path(folder_) / std::to_string(copies_++);
    fs::create_directories(into);
    fs::path store(storePath_);
    for (const char* side : {"", "-wal", "-shm"})
        copyFile(store.string() + side, into / (store.filename().string() + side));
}

int FaultyDisk::beforeChange(const char* file) {
    ++changes_;
    // Comparing only the start of the name lets the -wal file match as well as the store. The copy
    // comes before the fault check, so a change that is made to fail has its copy too.
    if (!folder_.empty() && file && std::strncmp(file, storePath_.c_str(), storePath_.size()) == 0)
        copyNow();
    if (failAt_ > 0 && (changes_ == failAt_ || (lasting_ && changes_ > failAt_))) {
        fired_ = true;
        return failError_;
    }
    return SQLITE_OK;
}

}  // namespace testing_support
