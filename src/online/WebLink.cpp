// The browser's link: the page's own WebSocket through emscripten's API, its callbacks run
// between the game's frames on the page's one thread.
#ifdef __EMSCRIPTEN__
#include <emscripten/websocket.h>

#include <deque>

#include "online/Link.h"
#include "online/Protocol.h"

namespace online {

namespace {

// Callbacks only push onto events_, and the game takes them out with poll(). Each callback gets
// this object as a raw pointer, so the destructor has to close and delete the socket before the
// object goes.
class WebLink : public Link {
  public:
    ~WebLink() override { close(); }

    void open(const std::string& url) override {
        close();
        // Failing to open is not returned to the caller: it arrives as a Closed event from the
        // next poll().
        if (!emscripten_websocket_is_supported()) return closed("this browser has no WebSocket");
        EmscriptenWebSocketCreateAttributes attrs;
        emscripten_websocket_init_create_attributes(&attrs);
        attrs.url = url.c_str();
        attrs.protocols = subprotocol;
        attrs.createOnMainThread = EM_TRUE;
        socket_ = emscripten_websocket_new(&attrs);
        if (socket_ <= 0) return closed("cannot open " + url.substr(0, 80));
        emscripten_websocket_set_onopen_callback(
            socket_, this, [](int, const EmscriptenWebSocketOpenEvent*, void* self) {
                auto* link = static_cast<WebLink*>(self);
                link->open_ = true;
                link->events_.push_back({Event::Kind::Opened, ""});
                // Texts sent while still connecting go out now, in the order send() took them.
                for (const std::string& text : link->queued_)
                    emscripten_websocket_send_utf8_text(link->socket_, text.c_str());
                link->queued_.clear();
                return EM_TRUE;
            });
        emscripten_websocket_set_onmessage_callback(
            socket_, this, [](int, const EmscriptenWebSocketMessageEvent* e, void* self) {
                auto* link = static_cast<WebLink*>(self);
                // For text, numBytes counts the terminating zero: "hello" arrives as 6 and is
                // stored as 5 characters. Hence the + 1 on the limit. Binary or oversized messages
                // are dropped without an event.
                if (e->isText && e->numBytes > 0 && e->numBytes <= maxServerMessageBytes + 1)
                    link->events_.push_back(
                        {Event::Kind::Message,
                         std::string(reinterpret_cast<const char*>(e->data), e->numBytes - 1)});
                return EM_TRUE;
            });
        emscripten_websocket_set_onclose_callback(
            socket_, this, [](int, const EmscriptenWebSocketCloseEvent*, void* self) {
                static_cast<WebLink*>(self)->closed("the connection closed");
                return EM_TRUE;
            });
        emscripten_websocket_set_onerror_callback(
            socket_, this, [](int, const EmscriptenWebSocketErrorEvent*, void*) {
                return EM_TRUE;  // the close that follows says it
            });
    }

    void send(const std::string& text) override {
        // With no socket the text is dropped, not kept for a later open().
        if (socket_ <= 0) return;
        if (!open_) return queued_.push_back(text);
        emscripten_websocket_send_utf8_text(socket_, text.c_str());
    }

    // Closing from this side pushes no Closed event, and events not yet polled stay in events_. A
    // second call does nothing, so open() and the destructor can both call it freely.
    void close() override {
        if (socket_ <= 0) return;
        emscripten_websocket_close(socket_, 1000, "");
        emscripten_websocket_delete(socket_);
        socket_ = 0;
        open_ = false;
        queued_.clear();
    }

    std::vector<Event> poll() override {
        std::vector<Event> out(events_.begin(), events_.end());
        events_.clear();
        return out;
    }

  private:
    // The end that the game did not ask for: a failed open or the socket's own close. Emscripten
    // reports a failed creation as zero or a negative value, which must not be deleted as a
    // handle.
    void closed(const std::string& why) {
        if (socket_ > 0) emscripten_websocket_delete(socket_);
        socket_ = 0;
        open_ = false;
        queued_.clear();
        events_.push_back({Event::Kind::Closed, why});
    }

    // Above zero only while a socket exists; send() and close() test this.
    EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
    bool open_ = false;
    std::deque<std::string> queued_;
    std::deque<Event> events_;
};

}  // namespace

std::unique_ptr<Link> makeLink() {
    return std::make_unique<WebLink>();
}

}  // namespace online
#endif
