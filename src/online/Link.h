#pragma once

#include <memory>
#include <string>
#include <vector>

namespace online {

// The game's one seam to the network: a WebSocket to the game server, opened, written and
// read from the game's own frames, never blocking one. The desktop's speaks through
// Boost.Beast, the browser's through the browser's own WebSocket; a build with neither has
// one that says so.
class Link {
  public:
    struct Event {
        enum class Kind { Opened, Message, Closed } kind = Kind::Message;
        std::string text;  // a message, or why the link closed
    };
    virtual ~Link() = default;
    // ws://host:port/path (wss:// where the platform has it).
    virtual void open(const std::string& url) = 0;
    virtual void send(const std::string& text) = 0;
    virtual void close() = 0;
    // What happened since the last call, in order.
    virtual std::vector<Event> poll() = 0;
};

std::unique_ptr<Link> makeLink();

}  // namespace online
