/*
 * Loads a folder into memory once and answers lookups from there. The constructor gives each
 * regular file a type, a content tag and, where it pays, a gzip copy, and files it under its URL
 * path, so find() needs just an exact table lookup. A change on disk is not seen until a new Site
 * is built.
 */
#include "Site.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace server {

namespace fs = std::filesystem;

namespace {

std::string gzipOf(const std::string& body) {
    z_stream z{};
    // 15 + 16: a gzip header rather than zlib's.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    // deflateBound gives the worst-case size, so a single call with Z_FINISH has room to end the
    // stream; total_out then trims the string to its real length.
    std::string out(deflateBound(&z, body.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : "";
}

std::string etagOf(const std::string& body) {
    // FNV-1a: a tag that changes with the content, not a secret.
    uint64_t h = 1469598103934665603ull;
    // Unsigned bytes keep values above 127 from being sign-extended into the high bits; the
    // product wraps at 64 bits.
    for (unsigned char c : body) h = (h ^ c) * 1099511628211ull;
    char b[24];
    std::snprintf(b, sizeof b, "\"%016llx\"", static_cast<unsigned long long>(h));
    return b;
}

bool compressible(const std::string& type) {
    return type.rfind("text/", 0) == 0 || type.find("javascript") != std::string::npos ||
           type.find("json") != std::string::npos || type == "application/wasm" ||
           type == "application/octet-stream" || type == "image/svg+xml";
}

}  // namespace

std::string mimeType(const std::string& name) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    };
    // Only the last extension counts, and so does its case: `app.js.map` and `LOGO.PNG` both get
    // the default type.
    auto it = types.find(fs::path(name).extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

Site::Site(const std::string& folder) {
    if (folder.empty() || !fs::is_directory(folder)) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        File f;
        f.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        f.type = mimeType(entry.path().filename().string());
        f.etag = etagOf(f.body);
        if (compressible(f.type) && f.body.size() > 512) {
            std::string z = gzipOf(f.body);
            // An empty gzip string means that only the plain body can be served.
            if (!z.empty() && z.size() < f.body.size()) f.gzip = std::move(z);
        }
        // With folder `site`, `site/js/app.js` is filed as `/js/app.js`.
        files_["/" + fs::relative(entry.path(), folder).generic_string()] = std::move(f);
    }
}

const Site::File* Site::find(const std::string& target) const {
    std::string path = target.substr(0, target.find_first_of("?#"));
    // `/?a=1` has become `/` by now and so finds the page as well.
    if (path.empty() || path == "/") path = "/index.html";
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

}  // namespace server
