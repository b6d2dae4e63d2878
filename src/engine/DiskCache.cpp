#include "engine/DiskCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Log.h"

namespace engine::DiskCache {

namespace {

constexpr char kMagic[4] = {'T', 'F', 'C', '1'};
constexpr int kLargestSide = 8192;
constexpr size_t kLongestVersion = 64;
constexpr size_t kLongestHeader = 4 + 4 + kLongestVersion + 8 + 8;
// A little above the largest thing the game makes (a pitch: under 1 MB); a file claiming more is
// not one of ours, so nothing larger is written either.
constexpr uint64_t kMostKept = 4u << 20;

struct State {
    std::mutex mutex;
    std::string folder, version;  // guarded by mutex
    std::vector<std::string> problems;
    bool storeFailed = false;  // one line for a folder that cannot be written, not one a file
};

// Never destroyed: the workers may still make and keep things while the exit handlers run.
State& state() {
    static State* s = new State;
    return *s;
}

void problem(std::string text) {
    std::lock_guard lock(state().mutex);
    state().problems.push_back(std::move(text));
}

// FNV-1a over whole words: fast enough to check a few megabytes at start.
uint64_t checksum(const uint8_t* data, size_t n) {
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < n; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

class Writer {
  public:
    template <class T>
    void put(const T& v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void put(const std::string& s) {
        put(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void put(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    std::vector<uint8_t> bytes;
};

class Reader {
  public:
    Reader(const uint8_t* data, size_t n) : data_(data), left_(n) {}
    template <class T>
    bool get(T& v) {
        return get(&v, sizeof(T));
    }
    bool get(void* out, size_t n) {
        if (n > left_) return false;
        std::memcpy(out, data_, n);
        data_ += n;
        left_ -= n;
        return true;
    }
    bool get(std::string& s, size_t most) {
        uint32_t n = 0;
        if (!get(n) || n > most || n > left_) return false;
        s.assign(reinterpret_cast<const char*>(data_), n);
        data_ += n;
        left_ -= n;
        return true;
    }
    size_t left() const { return left_; }

  private:
    const uint8_t* data_;
    size_t left_;
};

std::string safeName(const std::string& key) {
    std::string name;
    for (char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_';
        name += plain ? c : '_';
    }
    return name;
}

}  // namespace

void open(const std::string& folder, const std::string& contentVersion) {
    std::lock_guard lock(state().mutex);
    state().folder = folder;
    state().version = contentVersion;
    state().storeFailed = false;
}

void close() {
    open("", "");
}

bool enabled() {
    std::lock_guard lock(state().mutex);
    return !state().folder.empty();
}

std::string fileFor(const std::string& key) {
    std::lock_guard lock(state().mutex);
    if (state().folder.empty()) return "";
    return (std::filesystem::path(state().folder) / (safeName(key) + ".cache")).string();
}

namespace {

// A kept file's header: the magic word, the version that made it, the payload's length and its
// checksum. The payload follows.
struct Header {
    std::string madeBy;
    uint64_t length = 0, sum = 0;
    size_t size = 0;  // of the header itself
};

// Reads a header from the first bytes of a file; false for anything that is not one of ours.
bool readHeader(const uint8_t* data, size_t n, Header& h) {
    Reader r(data, n);
    char magic[4] = {};
    if (!r.get(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 ||
        !r.get(h.madeBy, kLongestVersion) || !r.get(h.length) || !r.get(h.sum))
        return false;
    h.size = n - r.left();
    return true;
}

enum class Read { Whole, CutShort, Failed };

// Reads exactly `n` bytes at the file's current place, through interruptions; a failed read
// leaves errno saying why.
Read readFully(int fd, uint8_t* out, size_t n) {
    while (n > 0) {
        ssize_t got = ::read(fd, out, n);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Read::Failed;
        if (got == 0) return Read::CutShort;
        out += got;
        n -= static_cast<size_t>(got);
    }
    return Read::Whole;
}

// A file descriptor closed on every way out.
struct OpenFile {
    explicit OpenFile(const std::string& path)
        : fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

enum class Found { Missing, Other, Damaged, NotAFile, Unreadable, Whole };

// Reads the payload kept in `path` for `version`. Only a regular file is read, never more
// than the header names and never more than the cache ever writes, and nothing blocks: a
// folder, a pipe, a device or a link in the way is not read, nor waited for. `why` says
// what the system answered when the file could not be read.
Found readKept(const std::string& path, const std::string& version, std::vector<uint8_t>& out,
               std::string& why) {
    OpenFile file(path);
    // No file, or no folder to hold one (which the first write reports).
    if (file.fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return Found::Missing;
    if (file.fd < 0 && errno == ELOOP) return Found::NotAFile;  // a link in the way
    struct stat about {};
    if (file.fd < 0 || ::fstat(file.fd, &about) != 0) {
        why = std::strerror(errno);
        return Found::Unreadable;
    }
    if (!S_ISREG(about.st_mode)) return Found::NotAFile;
    auto size = static_cast<uint64_t>(about.st_size);
    std::array<uint8_t, kLongestHeader> head{};
    size_t headRead = static_cast<size_t>(std::min<uint64_t>(size, head.size()));
    Header h;
    auto failed = [&](Read r) {
        if (r == Read::Failed) why = std::strerror(errno);
        return r == Read::Failed ? Found::Unreadable : Found::Damaged;
    };
    if (Read r = readFully(file.fd, head.data(), headRead); r != Read::Whole) return failed(r);
    if (!readHeader(head.data(), headRead, h)) return Found::Damaged;
    if (h.length > kMostKept || size != h.size + h.length) return Found::Damaged;
    if (h.madeBy != version) return Found::Other;  // made by another version: make again
    out.resize(static_cast<size_t>(h.length));
    size_t inHead = headRead - h.size;
    std::memcpy(out.data(), head.data() + h.size, inHead);
    if (Read r = readFully(file.fd, out.data() + inHead, out.size() - inHead); r != Read::Whole)
        return failed(r);
    return checksum(out.data(), out.size()) == h.sum ? Found::Whole : Found::Damaged;
}

// A folder standing where a kept file belongs is moved beside it, so the file can be written;
// it is never deleted, since what it holds is not ours to judge.
bool moveAside(const std::string& path) {
    std::error_code error;
    for (int n = 1; n < 100; ++n) {
        std::string to = path + ".in-the-way-" + std::to_string(n);
        if (std::filesystem::exists(to, error)) continue;
        std::filesystem::rename(path, to, error);
        if (error) break;
        problem(path + " was in the way of a kept copy; it was moved to " + to);
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<uint8_t>> load(const std::string& key) {
    std::string version;
    {
        std::lock_guard lock(state().mutex);
        version = state().version;
    }
    std::string path = fileFor(key);
    if (path.empty()) return std::nullopt;
    std::vector<uint8_t> payload;
    std::string why;
    switch (readKept(path, version, payload, why)) {
        case Found::Whole:
            return payload;
        case Found::Damaged:
            problem("The kept copy of " + key + " is damaged; it is made again");
            return std::nullopt;
        case Found::NotAFile:
            problem("The kept copy of " + key + " is not a file; it is made again");
            return std::nullopt;
        case Found::Unreadable:
            problem("The kept copy of " + key + " cannot be read (" + why + "); it is made again");
            return std::nullopt;
        case Found::Missing:
        case Found::Other:
            return std::nullopt;
    }
    return std::nullopt;
}

void store(const std::string& key, const std::vector<uint8_t>& payload) {
    std::string version, folder;
    {
        std::lock_guard lock(state().mutex);
        version = state().version;
        folder = state().folder;
    }
    if (folder.empty()) return;
    if (payload.size() > kMostKept) {
        problem(key + " is too large to keep; it is made at every start");
        return;
    }
    Writer header;
    header.put(kMagic, 4);
    header.put(version);
    header.put(static_cast<uint64_t>(payload.size()));
    header.put(checksum(payload.data(), payload.size()));
    // Written aside and renamed into place, so that a reader never sees half a file.
    static std::atomic<uint64_t> counter{0};
    std::string path = fileFor(key);
    std::string aside = path + ".part" + std::to_string(counter++) + "-" +
                        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        for (const std::vector<uint8_t>* part : {&std::as_const(header.bytes), &payload})
            out.write(reinterpret_cast<const char*>(part->data()),
                      static_cast<std::streamsize>(part->size()));
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) std::filesystem::rename(aside, path, error);
    std::error_code notFolder;
    if (error && std::filesystem::is_directory(path, notFolder) && moveAside(path)) {
        error.clear();
        std::filesystem::rename(aside, path, error);
    }
    if (!error) return;
    std::filesystem::remove(aside, error);
    std::lock_guard lock(state().mutex);
    if (state().storeFailed) return;
    state().storeFailed = true;
    state().problems.push_back("What the game makes cannot be kept in " + folder +
                               "; it is made at every start");
}

TextureRef picture(const std::string& key, const std::function<TextureRef()>& make) {
    if (auto payload = load(key)) {
        Reader r(payload->data(), payload->size());
        std::string name;
        int32_t w = 0, h = 0;
        if (r.get(name, 256) && r.get(w) && r.get(h) && w > 0 && h > 0 && w <= kLargestSide &&
            h <= kLargestSide && r.left() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
            auto t = std::make_shared<Texture>(name, w, h);
            r.get(t->pixels(), r.left());
            return t;
        }
        problem("The kept copy of " + key + " is not a picture; it is painted again");
    }
    TextureRef made = make();
    if (!made || !enabled()) return made;
    Writer w;
    w.put(made->name());
    w.put(static_cast<int32_t>(made->width()));
    w.put(static_cast<int32_t>(made->height()));
    w.put(made->pixels(), static_cast<size_t>(made->width()) * made->height() * 4);
    store(key, w.bytes);
    return made;
}

ClipRef clip(const std::string& key, const std::function<ClipRef()>& make) {
    if (auto payload = load(key)) {
        Reader r(payload->data(), payload->size());
        std::string name;
        int32_t rate = 0;
        if (r.get(name, 256) && r.get(rate) && rate >= 8000 && rate <= 192000 &&
            r.left() % 2 == 0) {
            auto c = std::make_shared<AudioClip>();
            c->name = name;
            c->sampleRate = rate;
            c->samples.resize(r.left() / 2);
            r.get(c->samples.data(), r.left());
            return c;
        }
        problem("The kept copy of " + key + " is not a sound; it is made again");
    }
    ClipRef made = make();
    if (!made || !enabled()) return made;
    Writer w;
    w.put(made->name);
    w.put(static_cast<int32_t>(made->sampleRate));
    w.put(made->samples.data(), made->samples.size() * 2);
    store(key, w.bytes);
    return made;
}

void reportProblems() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(state().mutex);
        if (state().problems.empty()) return;
        lines.swap(state().problems);
    }
    for (std::string& line : lines) Debug::logError(std::move(line));
}

}  // namespace engine::DiskCache
