#include "engine/Prefs.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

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

void apply(PrefsValues& values, const std::vector<PrefsChange>& changes) {
    for (const PrefsChange& c : changes) {
        if (c.value)
            values[c.key] = *c.value;
        else
            values.erase(c.key);
    }
}

const PrefsValue* lookup(const PrefsValues& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool sameValue(const PrefsValue* a, const PrefsValue* b) {
    return a == b || (a && b && *a == *b);
}

std::string keysOf(const std::vector<PrefsChange>& changes) {
    std::string out;
    for (const PrefsChange& c : changes) {
        if (out.size() > 200) return out + ", ...";
        out += (out.empty() ? "\"" : ", \"") + c.key + "\"";
    }
    return out;
}

}  // namespace

PrefsStore::PrefsStore() : forTests_(true) {
    if (!file_.open(":memory:", false, 0, {}).ok())
        Debug::logError("The preferences store could not be created in memory");
}

PrefsStore::PrefsStore(const std::string& path, int busyTimeoutMs, const std::string& vfs)
    : path_(path), vfs_(vfs), busyTimeoutMs_(busyTimeoutMs) {
    connect(true);
}

// Opens the file for writing and reads it; at start it waits for a lock and says what went
// wrong, later it tries once, quietly. False when the file cannot be written now.
bool PrefsStore::connect(bool atStart) {
    PrefsFile::Result r = file_.open(path_, false, atStart ? busyTimeoutMs_ : 0, vfs_);
    std::error_code ec;
    if (r.status == PrefsFile::Status::Broken && std::filesystem::is_regular_file(path_, ec) &&
        setAside(r.reason, atStart || !keptSaid_))
        r = file_.open(path_, false, 0, vfs_);
    if (r.ok()) {
        file_.setBusyTimeout(0);  // from now on a lock is met, never waited for
        readOnly_ = false;
        r = readFile();
        if (r.ok()) return true;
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
    Debug::logError("The preferences file \"" + path_ + "\" cannot be written (" + r.reason +
                    "); this session's settings live in memory until it can");
    return false;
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
    std::vector<std::string> unreadable;
    if (!frozen.readAll(values, unreadable).ok()) return false;
    values_ = base_ = values;
    return true;
}

// Closes the file when it cannot be read; the caller says what that means.
PrefsFile::Result PrefsStore::readFile() {
    PrefsValues values;
    std::vector<std::string> unreadable;
    PrefsFile::Result r = file_.readAll(values, unreadable);
    if (!r.ok()) {
        file_.close();
        return {r.status, "it cannot be read: " + r.reason};
    }
    for (const std::string& key : unreadable)
        Debug::logError("The saved value of \"" + key + "\" is unreadable and was skipped");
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
        if (sayIt)
            Debug::logError("The preferences file \"" + path_ + "\" is unusable (" + reason +
                            ") and could not be moved aside (" + ec.message() +
                            "); it is left as it is and this session's settings live in memory "
                            "only");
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
    return true;
}

PrefsStore::Attempt PrefsStore::classify(const PrefsFile::Result& r) {
    lastError_ = r.reason;
    return r.status == PrefsFile::Status::Failed ? Attempt::DiskFailed : Attempt::Busy;
}

PrefsStore::Attempt PrefsStore::writeNow(const std::vector<PrefsChange>& changes) {
    if (PrefsFile::Result r = file_.begin(); !r.ok()) return classify(r);
    for (const PrefsChange& c : changes)
        if (PrefsFile::Result r = file_.put(c); !r.ok()) {
            file_.rollback();
            return classify(r);
        }
    if (PrefsFile::Result r = file_.commit(); !r.ok()) return classify(r);
    apply(base_, changes);
    written();
    return Attempt::Done;
}

// Writes the kept changes, oldest first, in one transaction; a batch whose keys the file
// changed meanwhile gives way to the file.
PrefsStore::Attempt PrefsStore::flushKept(bool* lastGaveWay) {
    if (lastGaveWay) *lastGaveWay = false;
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
    }
    if (PrefsFile::Result r = file_.begin(); !r.ok()) return classify(r);
    PrefsValues disk;
    std::vector<std::string> unreadable;
    if (PrefsFile::Result r = file_.readAll(disk, unreadable); !r.ok()) {
        file_.rollback();
        return classify(r);
    }
    // A key counts as changed by another program when the file's value differs from what
    // this run last knew of it, before any of this run's kept changes.
    const PrefsValues onFile = disk;
    std::vector<std::string> gaveWay;
    for (size_t b = 0; b < kept_.size(); ++b) {
        const auto& batch = kept_[b];
        bool changedMeanwhile = std::any_of(batch.begin(), batch.end(), [&](const PrefsChange& c) {
            return !sameValue(lookup(onFile, c.key), lookup(base_, c.key));
        });
        if (changedMeanwhile) {
            gaveWay.push_back(keysOf(batch));
            if (lastGaveWay && b + 1 == kept_.size()) *lastGaveWay = true;
            continue;
        }
        for (const PrefsChange& c : batch)
            if (PrefsFile::Result r = file_.put(c); !r.ok()) {
                file_.rollback();
                return classify(r);
            }
        apply(disk, batch);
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
    written();
    Debug::log("The preferences file is written again: " + std::to_string(writtenNow) +
               " kept changes of this session reached it");
    return Attempt::Done;
}

void PrefsStore::keep(const std::vector<PrefsChange>& changes, const std::string& why) {
    kept_.push_back(changes);
    apply(values_, changes);
    if (keptSaid_) return;
    // Said once: a store that cannot be written usually cannot be written for a while.
    keptSaid_ = true;
    Debug::logError("The preferences " + keysOf(changes) + " could not be saved (" + why +
                    "); they are kept for this session and saved when the store can be "
                    "written");
}

SaveResult PrefsStore::commit(const std::vector<PrefsChange>& changes, bool allOrNothing) {
    if (changes.empty()) return kept_.empty() ? SaveResult::Written : SaveResult::Kept;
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
    if (attempt == Attempt::Done) {
        apply(values_, changes);
        lastError_.clear();
        return SaveResult::Written;
    }
    if (lastError_.empty())
        lastError_ = readOnly_ ? "the store is read-only" : "the store cannot be written";
    if (attempt == Attempt::DiskFailed && allOrNothing) {
        Debug::logError("The preferences " + keysOf(changes) + " could not be saved (" +
                        lastError_ + "); nothing was changed");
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
bool PrefsStore::deleteAll() {
    std::vector<PrefsChange> all;
    for (const auto& [key, value] : values_) all.push_back({key, std::nullopt});
    return commit(all, false) == SaveResult::Written;
}

size_t PrefsStore::keptChanges() const {
    size_t n = 0;
    for (const auto& batch : kept_) n += batch.size();
    return n;
}

void PrefsStore::retry(double now) {
    now_ = now;
    if (kept_.empty() || now_ - lastReopen_ < retryInterval) return;
    // A file already open is tried at most as often as a closed one is reopened.
    if (file_.writable()) lastReopen_ = now_;
    flushKept(nullptr);
}

int32_t PrefsStore::getInt(const std::string& key, int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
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

const PrefsChange* Transaction::find(const std::string& key) const {
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
        if (it->key == key) return &*it;
    return nullptr;
}

int32_t Transaction::getInt(const std::string& key, int32_t def) const {
    const PrefsChange* c = find(key);
    if (!c) return store().getInt(key, def);
    const auto* v = c->value ? std::get_if<int32_t>(&*c->value) : nullptr;
    return v ? *v : def;
}

bool Transaction::hasKey(const std::string& key) const {
    const PrefsChange* c = find(key);
    return c ? c->value.has_value() : store().hasKey(key);
}

SaveResult Transaction::commit() {
    return store().commit(changes_, true);
}
}  // namespace Prefs

}  // namespace engine
