// The game server: the browser build's site and online play on one port.
//   tablefootball_server [--host H] [--port N] [--data DIR] [--site DIR] [--game PATH]
//                        [--referees N] [--away-seconds N] [--rooms-per-minute N]
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Server.h"

namespace {
const char* usage =
    "usage: tablefootball_server [--host H] [--port N] [--data DIR] [--site DIR] [--game PATH]"
    " [--referees N] [--away-seconds N]\n"
    "                            [--rooms-per-minute N]\n";
}

// Options come in pairs, a name and then its value, so a name left at the end without one prints
// the usage and exits with 2. An option given twice keeps its last value. Counts below 1 are
// raised to 1: "--referees 0" gives one referee.
int main(int argc, char** argv) {
    server::ServerOptions o;
    o.gamePath = (std::filesystem::path(argv[0]).parent_path() / "tablefootball").string();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return std::fprintf(stderr, "%s", usage), 2;
        std::string v = argv[++i];
        try {
            if (a == "--host")
                o.host = v;
            else if (a == "--port")
                o.port = static_cast<unsigned short>(std::stoi(v));
            else if (a == "--data")
                o.dataFolder = v;
            else if (a == "--site")
                o.siteFolder = v;
            else if (a == "--game")
                o.gamePath = v;
            else if (a == "--referees")
                o.referees = std::max(1, std::stoi(v));
            else if (a == "--rooms-per-minute")  // from one address: friends behind one NAT
                o.rules.perAddressRooms = o.rules.perAddressJoins =
                    server::Rate{std::max(1, std::stoi(v)) / 60.0,
                                 static_cast<double>(std::max(1, std::stoi(v)))};
            else if (a == "--away-seconds")
                o.rules.awayLimit = std::chrono::seconds(std::max(1, std::stoi(v)));
            else
                return std::fprintf(stderr, "%s", usage), 2;
        } catch (const std::exception&) {
            // std::stoi throws when the text does not start with a number or the number does not
            // fit an int; both end here, before anything is started.
            return std::fprintf(stderr, "bad value for %s\n%s", a.c_str(), usage), 2;
        }
    }
    // Writing to a connection the other end has closed raises SIGPIPE, which by default ends the
    // process; ignored, the write just returns an error.
    std::signal(SIGPIPE, SIG_IGN);
    // A connection a player: as many open files as the system lets this process have.
    rlimit files{};
    // The soft limit may be raised as far as the hard one without special rights. If either call
    // fails, the server runs on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    try {
        server::Server s(o);
        s.start();
        std::printf("The game server is at http://%s:%u/ (play at ws://%s:%u%s)\n", o.host.c_str(),
                    s.port(), o.host.c_str(), s.port(), online::playPath);
        // Into a pipe or a file, stdout is buffered in blocks, and run() below does not return
        // while the server works, so an unflushed address would not be seen.
        std::fflush(stdout);
        // Stopping the loop lets run() return, so the server is destroyed as the block ends and
        // the process exits with 0, where the signals' default action would cut it off.
        boost::asio::signal_set stop(s.io(), SIGINT, SIGTERM);
        stop.async_wait([&](const boost::system::error_code&, int) { s.io().stop(); });
        s.io().run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tablefootball_server: %s\n", e.what());
        return 1;
    }
    return 0;
}
