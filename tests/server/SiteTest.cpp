// The game server's site: the browser build's files as a browser wants them, compressed when
// asked, revalidated by tag, and nothing outside the folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fstream>
#include <string>

#include "Site.h"
#include "support/TempDir.h"

namespace {

namespace http = boost::beast::http;
using testing_support::TempDir;

// Makes the parent folders first, since opening a stream does not create them.
void write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(Site, NamesFilesOnlyThroughItsTableWithTheirTypes) {
    TempDir dir("site");
    // Long runs of one byte compress well, so the page and the wasm file must gain a gzip form,
    // while the three bytes of the icon must not.
    write(dir / "site/index.html", "<!doctype html>" + std::string(2000, ' '));
    write(dir / "site/tablefootball.wasm", std::string(4000, '\0'));
    write(dir / "site/assets/icon.png", "png");
    // Lies beside the site folder, where only a path that climbs out with ".." would reach it.
    write(dir / "secret.txt", "outside");
    server::Site site((dir / "site").string());
    struct Case {
        const char* target;
        const char* type;  // null: not served
    };
    // The root stands for index.html and a query does not change which file is found. The two
    // climbing paths name a file that does exist, so null there means refused and not merely
    // absent.
    const Case cases[] = {
        {"/", "text/html; charset=utf-8"},
        {"/?room=ACDEFH", "text/html; charset=utf-8"},
        {"/tablefootball.wasm", "application/wasm"},
        {"/assets/icon.png", "image/png"},
        {"/../secret.txt", nullptr},
        {"/assets/../../secret.txt", nullptr},
        {"/missing.js", nullptr},
    };
    for (const Case& c : cases) {
        const server::Site::File* f = site.find(c.target);
        // Ends the test on any mismatch, which is why the lookups after the loop use their
        // pointers unchecked.
        ASSERT_EQ(f != nullptr, c.type != nullptr) << c.target;
        if (f) EXPECT_EQ(f->type, c.type) << c.target;
    }
    EXPECT_FALSE(site.find("/tablefootball.wasm")->gzip.empty());  // it shrinks
    EXPECT_TRUE(site.find("/assets/icon.png")->gzip.empty());      // a picture does not
}

// Over HTTP from the server itself: gzip when accepted, its tag, 304 on the same tag.
TEST(Site, IsServedCompressedAndRevalidated) {
    TempDir dir("site-http");
    write(dir / "site/index.html", "<!doctype html>" + std::string(3000, 'x'));
    int out[2];
    // Carries the server's standard output back to the test, which learns the port from it.
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        std::string data = (dir / "data").string(), folder = (dir / "site").string();
        // Port 0 lets the system pick a free port, so test runs side by side do not collide.
        execl(TF_SERVER_EXECUTABLE, TF_SERVER_EXECUTABLE, "--port", "0", "--data", data.c_str(),
              "--site", folder.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. Unlike exit or a return, _exit runs no destructors or exit
        // handlers, so the child does not delete the folder the parent still uses.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a server that dies without printing gives
    // end of file below instead of a read that waits forever.
    close(out[1]);
    char line[256] = {};
    FILE* f = fdopen(out[0], "r");
    // Waits for the server's first line. The test connects straight afterwards, so the server must
    // be listening by the time it prints this.
    ASSERT_TRUE(f && fgets(line, sizeof line, f));
    fclose(f);
    // The address and its colon are 10 characters, so the number starts right after them; atoi
    // stops at the first character that is not a digit. The line must hold this address.
    int port = std::atoi(std::strstr(line, "127.0.0.1:") + 10);
    boost::asio::io_context io;
    // One request over a connection of its own, with the tag sent only when there is one. Beast
    // does not unpack the body, so its size is the size that was sent.
    auto get = [&](const std::string& etag) {
        boost::asio::ip::tcp::socket s(io);
        s.connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        http::request<http::empty_body> req{http::verb::get, "/?room=ACDEFH", 11};
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::accept_encoding, "gzip, br");
        if (!etag.empty()) req.set(http::field::if_none_match, etag);
        http::write(s, req);
        boost::beast::flat_buffer b;
        http::response<http::string_body> res;
        http::read(s, b, res);
        return res;
    };
    auto first = get("");
    EXPECT_EQ(first.result(), http::status::ok);
    EXPECT_EQ(first[http::field::content_encoding], "gzip");
    EXPECT_EQ(first[http::field::vary], "Accept-Encoding");
    // Lets a browser keep the page but makes it ask each time before using it, which is what the
    // tag and the 304 below are for.
    EXPECT_EQ(first[http::field::cache_control], "no-cache");
    // The page is 3015 bytes unpacked, so a body under 3000 must have shrunk.
    EXPECT_LT(first.body().size(), 3000u);
    auto again = get(std::string(first[http::field::etag]));
    EXPECT_EQ(again.result(), http::status::not_modified);
    // Waiting for the server to end reaps the process and keeps the folder from being deleted
    // under it.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace
