#include "engine/Prefs.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <random>

#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

namespace {

std::string timeSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

void applyChanges(PrefsValues& values, const std::vector<PrefsChange>& changes) {
    for (const PrefsChange& c : changes) {
        auto it = values.find(c.key);
        std::optional<PrefsValue> after =
            changed(it == values.end() ? std::nullopt : std::optional(it->second), c);
        if (after)
            values[c.key] = std::move(*after);
        else if (it != values.end())
            values.erase(it);
    }
}

std::optional<PrefsValue> lookup(const PrefsValues& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional(it->second);
}

std::string keysOf(const std::vector<PrefsChange>& changes) {
    std::string out;
    for (const PrefsChange& c : changes) {
        if (out.size() > 200) return out + ", ...";
        out += (out.empty() ? "\"" : ", \"") + c.key + "\"";
    }
    return out;
}

bool spends(const std::vector<PrefsChange>& changes) {
    return std::any_of(changes.begin(), changes.end(),
                       [](const PrefsChange& c) { return c.add && c.mustCover && *c.add < 0; });
}

const PrefsChange* tooLong(const std::vector<PrefsChange>& changes) {
    for (const PrefsChange& c : changes) {
        const auto* text = c.value ? std::get_if<std::string>(&*c.value) : nullptr;
        if (c.key.size() > PrefsFile::kLargestValue ||
            (text && text->size() > PrefsFile::kLargestValue))
            return &c;
    }
    return nullptr;
}

// A game's mark in the file it holds: any number but 0, which a file no game has held reads.
int32_t newHolderId() {
    std::random_device device;
    std::uniform_int_distribution<int32_t> mark(1, std::numeric_limits<int32_t>::max());
    return mark(device);
}

constexpr int kReadTries = 3;  // reads of the file at start before it counts as unreadable
constexpr const char* kElsewhere = "the game is open elsewhere";

}  // namespace

PrefsStore::PrefsStore() : forTests_(true) {
    if (!file_.open(":memory:", false, 0, {}).ok())
        Debug::logError("The preferences store could not be created in memory");
}

PrefsStore::PrefsStore(const std::string& path, int busyTimeoutMs, const std::string& vfs)
    : path_(path), vfs_(vfs), busyTimeoutMs_(busyTimeoutMs) {
    id_ = newHolderId();
    connect(true);
}

// Opens the file for writing and reads it; at start it waits for a lock, reads again after
// the disk failed once, and says what went wrong; later it tries once, quietly. False when
// the file cannot be written now.
bool PrefsStore::connect(bool atStart) {
    PrefsFile::Result r = openAndRead(atStart);
    if (r.ok()) {
        readOnly_ = false;
        if (atStart) claimAtStart();
        return true;
    }
    if (!atStart) return false;
    if (r.status == PrefsFile::Status::Busy) {
        // Locked is not broken: the file is the player's, only busy.
        Debug::logError("The preferences file \"" + path_ + "\" is in use by another program (" +
                        r.reason +
                        "); it is left as it is, read as it stands, and this session's changes "
                        "are saved when it is free");
        readFrozen();
        return false;
    }
    if (r.status == PrefsFile::Status::Broken) return false;  // said when it was not moved aside
    // A store that cannot be written is still the player's: play from what it holds, never
    // from defaults because the writable open failed.
    if (readAsItStands()) {
        readOnly_ = r.status == PrefsFile::Status::NeedsReadOnly;
        Debug::logError("The preferences file \"" + path_ + "\" " +
                        (readOnly_ ? "is read-only (" + r.reason +
                                         "); its values are played from and changes last for "
                                         "this session only"
                                   : "cannot be written (" + r.reason +
                                         "); its values are played from and this session's "
                                         "changes are saved when it can be written"));
        return false;
    }
    std::error_code ec;
    bool aSavedGame = std::filesystem::is_regular_file(path_, ec);
    Debug::logError("The preferences file \"" + path_ + "\" cannot be " +
                    (aSavedGame ? "read" : "written") + " (" + r.reason +
                    "); this session's settings live in memory, it is never replaced, and it is "
                    "tried again once a second");
    if (aSavedGame)
        startNotice_ =
            "Your saved game cannot be read right now: this session's progress is kept while the "
            "game runs, and saved once it can be read";
    return false;
}

PrefsFile::Result PrefsStore::openAndRead(bool atStart) {
    auto openForWriting = [this](int busyTimeoutMs) {
        PrefsFile::Result r = file_.open(path_, false, busyTimeoutMs, vfs_);
        if (!r.ok()) return r;
        file_.setBusyTimeout(0);  // from now on a lock is met, never waited for
        return readFile();
    };
    PrefsFile::Result r;
    // An I/O error is the disk's moment, not damage: the file is read again.
    for (int attempt = 1; attempt <= (atStart ? kReadTries : 1); ++attempt) {
        r = openForWriting(atStart ? busyTimeoutMs_ : 0);
        if (!r.ioError) break;
        if (atStart)
            Debug::log("The preferences file \"" + path_ + "\" could not be read (" + r.reason +
                       "); try " + std::to_string(attempt) + " of " + std::to_string(kReadTries));
    }
    std::error_code ec;
    if (r.status == PrefsFile::Status::Broken && std::filesystem::is_regular_file(path_, ec) &&
        setAside(r.reason, atStart))
        r = openForWriting(0);
    int32_t holder = 0;
    if (r.ok() && atStart && file_.holder(holder).ok()) mayTakeFrom_ = holder;
    return r;
}

// The newest game holds the file: one started on the same saves gives way from now on.
void PrefsStore::claimAtStart() {
    if (!file_.begin().ok()) return;  // the first write takes it
    if (takeHold() != Attempt::Done || !file_.commit().ok()) {
        file_.rollback();
        return;
    }
    mayTakeFrom_ = id_;
    written();
}

// Inside a write transaction: whether this game holds the file, taking it when no other game
// of ours has since this one last held it (or started).
PrefsStore::Attempt PrefsStore::takeHold() {
    int32_t holder = 0;
    if (PrefsFile::Result r = file_.holder(holder); !r.ok()) return classify(r);
    if (holder == id_) return Attempt::Done;
    if (mayTakeFrom_ && holder != *mayTakeFrom_) return Attempt::Elsewhere;
    if (PrefsFile::Result r = file_.setHolder(id_); !r.ok()) return classify(r);
    return Attempt::Done;
}

// Once a second: a newer game on the same saves is noticed without waiting for a write.
void PrefsStore::watchHolder() {
    int32_t holder = 0;
    if (!file_.holder(holder).ok() || holder == id_ || !mayTakeFrom_ || holder == *mayTakeFrom_)
        return;
    heldElsewhere("another game started on these saves");
}

void PrefsStore::heldElsewhere(const std::string& why) {
    if (elsewhere_) return;
    elsewhere_ = true;
    file_.close();
    Debug::logError("The game is open elsewhere (" + why + "): this one writes nothing to \"" +
                    path_ +
                    "\", keeps its changes for the run and writes them when it is brought back");
}

void PrefsStore::comeBack() {
    if (!elsewhere_) return;
    if (readAgain_)
        readAgain_();
    else
        bringBack();
}

void PrefsStore::bringBack() {
    if (!elsewhere_) return;
    elsewhere_ = false;
    mayTakeFrom_.reset();  // this game takes the file back from whoever holds it
    lastReopen_ = -std::numeric_limits<double>::infinity();
    if (flushKept(nullptr) == Attempt::Done)
        Debug::log("The game is brought back: it reads \"" + path_ + "\" again and holds it");
}

// Reads the file without writing to it: opened read-only, or else as it stands on disk.
bool PrefsStore::readAsItStands() {
    bool read = file_.open(path_, true, busyTimeoutMs_, vfs_).ok() && readFile().ok();
    file_.close();
    return read || readFrozen();
}

// What a locked file holds, as the player last left it: better than a balance of 0.
bool PrefsStore::readFrozen() {
    PrefsFile frozen;
    if (!frozen.openFrozen(path_, vfs_).ok()) return false;
    PrefsValues values;
    std::vector<std::string> skipped;
    if (!frozen.readAll(values, skipped).ok()) return false;
    values_ = base_ = values;
    return true;
}

// Closes the file when it cannot be read; the caller says what that means.
PrefsFile::Result PrefsStore::readFile() {
    PrefsValues values;
    std::vector<std::string> skipped;
    PrefsFile::Result r = file_.readAll(values, skipped);
    if (!r.ok()) {
        file_.close();
        r.reason = "it cannot be read: " + r.reason;
        return r;
    }
    for (const std::string& line : skipped) Debug::logError(line);
    values_ = base_ = values;
    return r;
}

bool PrefsStore::setAside(const std::string& reason, bool sayIt) {
    file_.close();
    std::string target = path_ + ".broken-" + timeSuffix();
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = path_ + ".broken-" + timeSuffix() + "-" + std::to_string(n);
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        // The player's file is never deleted: it stays where it is, for a later run.
        if (sayIt) {
            Debug::logError("The preferences file \"" + path_ + "\" is unusable (" + reason +
                            ") and could not be moved aside (" + ec.message() +
                            "); it is left as it is and this session's settings live in memory "
                            "only");
            startNotice_ =
                "Your saved game could not be read: it is left as it is, and this session's "
                "progress lasts only while the game runs";
        }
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
    if (sayIt)
        startNotice_ = "Your saved game could not be read; it was kept as \"" +
                       std::filesystem::path(target).filename().string() +
                       "\" and a new one begins";
    return true;
}

PrefsStore::Attempt PrefsStore::classify(const PrefsFile::Result& r) {
    lastError_ = r.reason;
    // A handle that turns out unable to write is closed, so that the file is opened again.
    if (r.status == PrefsFile::Status::NeedsReadOnly) {
        file_.close();
        readOnly_ = true;
    }
    return r.status == PrefsFile::Status::Failed ? Attempt::DiskFailed : Attempt::Busy;
}

PrefsStore::Attempt PrefsStore::writeNow(const std::vector<PrefsChange>& changes) {
    if (PrefsFile::Result r = file_.begin(); !r.ok()) return classify(r);
    if (Attempt held = takeHold(); held != Attempt::Done) {
        file_.rollback();
        return held;
    }
    // Counts are raised from what the file holds, this transaction's own writes included.
    std::vector<PrefsChange> resolved;
    for (const PrefsChange& c : changes) {
        std::optional<PrefsValue> current;
        if (c.add)
            if (PrefsFile::Result r = file_.get(c.key, current); !r.ok()) {
                file_.rollback();
                return classify(r);
            }
        if (!covers(current, c)) {
            file_.rollback();
            lastError_ = "the saved \"" + c.key + "\" no longer covers it";
            return Attempt::NotCovered;
        }
        resolved.push_back({c.key, changed(current, c)});
        if (PrefsFile::Result r = file_.put(resolved.back()); !r.ok()) {
            file_.rollback();
            return classify(r);
        }
    }
    if (PrefsFile::Result r = file_.commit(); !r.ok()) return classify(r);
    applyChanges(base_, resolved);
    applyChanges(values_, resolved);
    mayTakeFrom_ = id_;
    written();
    return Attempt::Done;
}

// Reopens a file not open for writing (at most once a second), then writes what was kept.
PrefsStore::Attempt PrefsStore::flushKept(bool* lastGaveWay) {
    if (lastGaveWay) *lastGaveWay = false;
    bool reopened = false;
    if (!file_.writable()) {
        if (now_ - lastReopen_ < retryInterval) return Attempt::Busy;
        lastReopen_ = now_;
        // Reading the file on reopening must not replace what this run knows: the merge
        // below compares the file with what this run last knew of it.
        PrefsValues session = values_, known = base_;
        bool opened = connect(false);
        values_ = session;
        base_ = known;
        if (!opened) return Attempt::Busy;
        reopened = true;
    }
    return mergeKept(lastGaveWay, reopened);
}

// Writes the kept changes, oldest first, in one transaction, over what the file holds now:
// a batch that sets a key the file changed meanwhile, or pays more than the file's count
// covers, gives way to the file; counts are raised from the file's.
PrefsStore::Attempt PrefsStore::mergeKept(bool* lastGaveWay, bool reopened) {
    if (PrefsFile::Result r = file_.begin(); !r.ok()) return classify(r);
    if (Attempt held = takeHold(); held != Attempt::Done) {
        file_.rollback();
        if (held == Attempt::Elsewhere) heldElsewhere("another game took these saves");
        return held;
    }
    PrefsValues disk;
    std::vector<std::string> skipped;
    if (PrefsFile::Result r = file_.readAll(disk, skipped); !r.ok()) {
        file_.rollback();
        return classify(r);
    }
    // A key counts as changed by another program when the file's value differs from what
    // this run last knew of it, before any of this run's kept changes.
    const PrefsValues onFile = disk;
    std::vector<std::string> gaveWay;
    for (size_t b = 0; b < kept_.size(); ++b) {
        const auto& batch = kept_[b];
        PrefsValues trial = disk;
        bool givesWay = false;
        for (const PrefsChange& c : batch) {
            bool setMeanwhile = !c.add && lookup(onFile, c.key) != lookup(base_, c.key);
            givesWay = givesWay || setMeanwhile || !covers(lookup(trial, c.key), c);
            applyChanges(trial, {c});
        }
        if (givesWay) {
            gaveWay.push_back(keysOf(batch));
            if (lastGaveWay && b + 1 == kept_.size()) *lastGaveWay = true;
            continue;
        }
        for (const PrefsChange& c : batch)
            if (PrefsFile::Result r = file_.put({c.key, lookup(trial, c.key)}); !r.ok()) {
                file_.rollback();
                return classify(r);
            }
        disk = std::move(trial);
    }
    if (PrefsFile::Result r = file_.commit(); !r.ok()) return classify(r);
    for (const std::string& keys : gaveWay)
        Debug::logError("The preferences file changed " + keys +
                        " while this session kept changes to them; the file's values stay");
    size_t writtenNow = keptChanges();
    kept_.clear();
    values_ = base_ = disk;
    lastError_.clear();
    keptSaid_ = false;
    mayTakeFrom_ = id_;
    written();
    if (writtenNow > 0 || reopened)
        Debug::log("The preferences file is written again: " + std::to_string(writtenNow) +
                   " kept changes of this session reached it");
    return Attempt::Done;
}

void PrefsStore::keep(const std::vector<PrefsChange>& changes, const std::string& why) {
    kept_.push_back(changes);
    applyChanges(values_, changes);
    if (keptSaid_) return;
    // Said once: a store that cannot be written usually cannot be written for a while.
    keptSaid_ = true;
    Debug::logError("The preferences " + keysOf(changes) + " could not be saved (" + why +
                    "); they are kept for this session and saved when the store can be "
                    "written");
}

void PrefsStore::refuse(const std::vector<PrefsChange>& changes) {
    Debug::logError("The preferences " + keysOf(changes) + " could not be saved (" + lastError_ +
                    "); nothing was changed");
}

// Open elsewhere, nothing reaches the file; a payment is refused, since the coins it counts
// on may be spent in the game that holds the file.
SaveResult PrefsStore::whileElsewhere(const std::vector<PrefsChange>& changes) {
    lastError_ = kElsewhere;
    if (spends(changes)) {
        refuse(changes);
        return SaveResult::Refused;
    }
    keep(changes, lastError_);
    return SaveResult::Kept;
}

void PrefsStore::beginSandbox(const std::vector<PrefsChange>& over) {
    sandbox_ = values_;
    applyChanges(*sandbox_, over);
}

SaveResult PrefsStore::commit(const std::vector<PrefsChange>& changes, bool allOrNothing) {
    if (sandbox_) {
        applyChanges(*sandbox_, changes);
        return SaveResult::Written;
    }
    if (changes.empty()) return kept_.empty() ? SaveResult::Written : SaveResult::Kept;
    if (const PrefsChange* c = tooLong(changes)) {
        lastError_ = "the value of \"" + c->key.substr(0, 80) + "\" is longer than " +
                     std::to_string(PrefsFile::kLargestValue) + " bytes";
        refuse(changes);
        return SaveResult::Refused;
    }
    if (elsewhere_) return whileElsewhere(changes);
    Attempt attempt;
    if (kept_.empty() && file_.writable()) {
        attempt = writeNow(changes);
    } else {
        // Kept changes go first, so that the file sees every change in the order it was made.
        kept_.push_back(changes);
        bool gaveWay = false;
        attempt = flushKept(&gaveWay);
        if (attempt == Attempt::Done) {
            // The merge wrote them all, this one included, unless the file had changed its keys.
            if (!gaveWay) return SaveResult::Written;
            lastError_ = "the file changed " + keysOf(changes) + " meanwhile";
            return SaveResult::Refused;
        }
        kept_.pop_back();
    }
    switch (attempt) {
        case Attempt::Done:
            lastError_.clear();
            return SaveResult::Written;
        case Attempt::Elsewhere:
            heldElsewhere("another game took these saves");
            return whileElsewhere(changes);
        case Attempt::NotCovered:
            refuse(changes);
            return SaveResult::Refused;
        case Attempt::Busy:
        case Attempt::DiskFailed:
            break;
    }
    if (lastError_.empty())
        lastError_ = readOnly_ ? "the store is read-only" : "the store cannot be written";
    if (attempt == Attempt::DiskFailed && allOrNothing) {
        refuse(changes);
        return SaveResult::Refused;
    }
    keep(changes, lastError_);
    return SaveResult::Kept;
}

bool PrefsStore::setInt(const std::string& key, int32_t value) {
    return commit({{key, value}}, false) == SaveResult::Written;
}
bool PrefsStore::setString(const std::string& key, const std::string& value) {
    return commit({{key, value}}, false) == SaveResult::Written;
}
bool PrefsStore::deleteKey(const std::string& key) {
    return commit({{key, std::nullopt}}, false) == SaveResult::Written;
}
int32_t PrefsStore::addInt(const std::string& key, int64_t delta) {
    commit({PrefsChange::count(key, delta)}, false);
    return countIn(lookup(values(), key));
}
bool PrefsStore::deleteAll() {
    std::vector<PrefsChange> all;
    for (const auto& [key, value] : values()) all.push_back({key, std::nullopt});
    return commit(all, false) == SaveResult::Written;
}

size_t PrefsStore::keptChanges() const {
    size_t n = 0;
    for (const auto& batch : kept_) n += batch.size();
    return n;
}

void PrefsStore::retry(double now) {
    now_ = now;
    if (forTests_ || elsewhere_ || now_ - lastReopen_ < retryInterval) return;
    if (kept_.empty() && file_.writable()) {
        lastReopen_ = now_;
        watchHolder();
        return;
    }
    // A file already open is tried at most as often as a closed one is reopened.
    if (file_.writable()) lastReopen_ = now_;
    flushKept(nullptr);
}

int32_t PrefsStore::getInt(const std::string& key, int32_t def) const {
    auto it = values().find(key);
    if (it == values().end()) return def;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) const {
    auto it = values().find(key);
    if (it == values().end()) return def;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void PrefsStore::save() {
    file_.checkpoint();
    written();
}

void PrefsStore::written() {
    if (afterWrite_) afterWrite_();
}

void PrefsStore::lastingCopyDone(bool ok, const std::string& why) {
    if (ok == !lastingCopyFailed_) return;
    lastingCopyFailed_ = !ok;
    if (ok) {
        Debug::log("Preferences store " + path_ + " is copied to lasting storage again");
        return;
    }
    lastError_ = why;
    Debug::logError("Preferences store " + path_ + " cannot be copied to lasting storage (" + why +
                    "); this session's changes may be lost when the page closes");
}

namespace Prefs {
namespace {
PrefsStore& store() {
    return *services().prefs;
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
bool keepsProgress() {
    return store().keepsProgress();
}
bool openElsewhere() {
    return store().openElsewhere();
}
const std::string& startNotice() {
    return store().startNotice();
}
int32_t addInt(const std::string& key, int64_t delta) {
    return store().addInt(key, delta);
}
void beginSandbox(const std::vector<PrefsChange>& over) {
    store().beginSandbox(over);
}
void endSandbox() {
    store().endSandbox();
}
bool inSandbox() {
    return store().inSandbox();
}

Transaction& Transaction::setInt(const std::string& key, int32_t value) {
    changes_.push_back({key, value});
    return *this;
}
Transaction& Transaction::setString(const std::string& key, const std::string& value) {
    changes_.push_back({key, value});
    return *this;
}
Transaction& Transaction::deleteKey(const std::string& key) {
    changes_.push_back({key, std::nullopt});
    return *this;
}

Transaction& Transaction::add(const std::string& key, int64_t delta, bool mustCover) {
    changes_.push_back(PrefsChange::count(key, delta, mustCover));
    return *this;
}

// The key as the store holds it with this transaction's changes so far.
std::optional<PrefsValue> Transaction::valueOf(const std::string& key) const {
    std::optional<PrefsValue> value = lookup(store().values(), key);
    for (const PrefsChange& c : changes_)
        if (c.key == key) value = changed(value, c);
    return value;
}

int32_t Transaction::getInt(const std::string& key, int32_t def) const {
    std::optional<PrefsValue> v = valueOf(key);
    const auto* i = v ? std::get_if<int32_t>(&*v) : nullptr;
    return i ? *i : def;
}

bool Transaction::hasKey(const std::string& key) const {
    return valueOf(key).has_value();
}

SaveResult Transaction::commit() {
    return store().commit(changes_, true);
}
}  // namespace Prefs

}  // namespace engine
