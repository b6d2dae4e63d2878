#pragma once

#include <map>
#include <optional>
#include <string>

namespace server {

// The browser build's site, read once into memory: each file with its type, its tag for
// revalidation and, where it shrinks, a gzip copy. Requests name files only through this
// table, so no path from outside reaches the file system.
class Site {
  public:
    struct File {
        std::string type, body, gzip, etag;
    };
    // The files under `folder`; none for an empty folder name.
    explicit Site(const std::string& folder);
    // The file a request's target names ("/" is the page; the query is ignored).
    const File* find(const std::string& target) const;
    size_t size() const { return files_.size(); }

  private:
    std::map<std::string, File> files_;
};

// What a file's name says it holds, as a browser wants to be told.
std::string mimeType(const std::string& name);

}  // namespace server
