#include "engine/DiskCache.h"

#include <algorithm>
#include <atomic>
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

struct State {
    std::mutex mutex;
    std::string folder, version;  // guarded by mutex
    std::vector<std::string> problems;
    bool storeFailed = false;  // one line for a folder that cannot be written, not one a file
};

State& state() {
    static State s;
    return s;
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

std::optional<std::vector<uint8_t>> load(const std::string& key) {
    std::string version;
    {
        std::lock_guard lock(state().mutex);
        version = state().version;
    }
    std::string path = fileFor(key);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;  // not kept yet
    std::vector<uint8_t> file(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!in) file.clear();  // unreadable: damaged, below
    Reader r(file.data(), file.size());
    char magic[4] = {};
    std::string madeBy;
    uint64_t length = 0, sum = 0;
    bool whole = r.get(magic, 4) && std::memcmp(magic, kMagic, 4) == 0 && r.get(madeBy, 64) &&
                 r.get(length) && r.get(sum) && length == r.left();
    if (whole && madeBy != version) return std::nullopt;  // made by another version: make again
    size_t start = file.size() - r.left();
    if (!whole || checksum(file.data() + start, length) != sum) {
        problem("The kept copy of " + key + " is damaged; it is made again");
        return std::nullopt;
    }
    file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(start));
    return file;
}

void store(const std::string& key, const std::vector<uint8_t>& payload) {
    std::string version, folder;
    {
        std::lock_guard lock(state().mutex);
        version = state().version;
        folder = state().folder;
    }
    if (folder.empty()) return;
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
