// The desktop's link: Boost.Beast over Asio, run a little at a time from the game's frames
// (poll), so that it needs no thread of its own.
#if TF_ONLINE_BEAST
#include <deque>
#include <optional>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "online/Link.h"
#include "online/Protocol.h"

namespace online {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// In what parseUrl returns, no part is empty: an address without a path gets "/", one without a
// port gets "80".
struct Address {
    std::string host, port, path;
};
std::optional<Address> parseUrl(const std::string& url) {
    const std::string scheme = "ws://";
    if (url.rfind(scheme, 0) != 0) return std::nullopt;
    std::string rest = url.substr(scheme.size());
    size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    Address a;
    a.path = slash == std::string::npos ? "/" : rest.substr(slash);
    size_t colon = hostPort.rfind(':');
    a.host = hostPort.substr(0, colon);
    a.port = colon == std::string::npos ? "80" : hostPort.substr(colon + 1);
    if (a.host.empty() || a.port.empty()) return std::nullopt;
    return a;
}

class BeastLink : public Link {
  public:
    ~BeastLink() override { close(); }

    void open(const std::string& url) override {
        // Ends the earlier connection before its events are dropped, so that nothing of it reaches
        // the caller after this open.
        close();
        events_.clear();
        std::optional<Address> a = parseUrl(url);
        if (!a)
            return closed("the server's address " + url.substr(0, 80) +
                          " is not ws://host:port/path");
        // Each handler holds this pointer, so the stream and its buffers outlive session_ until
        // the last pending handler has run.
        auto session = std::make_shared<Session>(io_);
        session_ = session;
        session->ws.binary(false);
        resolver_.async_resolve(
            a->host, a->port,
            [this, session, a = *a](beast::error_code ec, tcp::resolver::results_type found) {
                // A handler of a session that was closed or replaced must stop here; otherwise its
                // aborted operation would report the new connection as closed. The handlers below
                // check the same.
                if (session != session_) return;
                if (ec) return closed("cannot find " + a.host + ": " + ec.message());
                // Ten seconds for the connect over all the addresses found. The limit is lifted
                // once connected, because the WebSocket stream then keeps its own timeouts and the
                // two must not run together.
                beast::get_lowest_layer(session->ws).expires_after(std::chrono::seconds(10));
                beast::get_lowest_layer(session->ws)
                    .async_connect(found, [this, session, a](beast::error_code ec,
                                                             const tcp::endpoint&) {
                        if (session != session_) return;
                        if (ec) return closed("cannot reach the server: " + ec.message());
                        beast::get_lowest_layer(session->ws).expires_never();
                        beast::error_code ignored;
                        // Small messages go out at once instead of being gathered by TCP; a
                        // failure to set this is harmless and ignored.
                        beast::get_lowest_layer(session->ws)
                            .socket()
                            .set_option(tcp::no_delay(true), ignored);
                        session->ws.set_option(
                            websocket::stream_base::timeout::suggested(beast::role_type::client));
                        session->ws.read_message_max(maxServerMessageBytes);
                        session->ws.set_option(
                            websocket::stream_base::decorator([](websocket::request_type& req) {
                                req.set(beast::http::field::sec_websocket_protocol, subprotocol);
                            }));
                        session->ws.async_handshake(
                            a.host + ":" + a.port, a.path, [this, session](beast::error_code ec) {
                                if (session != session_) return;
                                if (ec)
                                    return closed("the server refused the connection: " +
                                                  ec.message());
                                // From here send may write directly. What was queued during the
                                // handshake starts with the write below, which does nothing when
                                // the queue is empty.
                                session->open = true;
                                events_.push_back({Event::Kind::Opened, ""});
                                read(session);
                                write(session);
                            });
                    });
            });
    }

    void send(const std::string& text) override {
        if (!session_) return;
        session_->out.push_back(text);
        // A size of 1 means nothing is ahead of this text. With more queued, the handler of the
        // write under way takes the next one; before the handshake ends the text just waits.
        if (session_->open && session_->out.size() == 1) write(session_);
    }

    void close() override {
        if (!session_) return;
        // session_ is emptied first, so the aborted handlers that run in the poll below see
        // another session and add no Closed event.
        auto session = std::move(session_);
        beast::error_code ignored;
        beast::get_lowest_layer(session->ws).socket().close(ignored);
        io_.poll();
        // An io_context that ran out of work is stopped and would run nothing more until
        // restarted.
        io_.restart();
    }

    std::vector<Event> poll() override {
        // Runs only the handlers that are ready and does not wait, so a frame is not held up.
        io_.poll();
        io_.restart();
        std::vector<Event> out(events_.begin(), events_.end());
        events_.clear();
        return out;
    }

  private:
    struct Session {
        explicit Session(asio::io_context& io) : ws(io) {}
        websocket::stream<beast::tcp_stream> ws;
        beast::flat_buffer in;
        std::deque<std::string> out;
        bool open = false, writing = false;
    };

    // Keeps one read pending, each handler starting the next. The buffer is emptied in between, or
    // the next message would be appended to the last.
    void read(std::shared_ptr<Session> s) {
        s->ws.async_read(s->in, [this, s](beast::error_code ec, size_t) {
            if (s != session_) return;
            if (ec) return closed("the connection closed: " + ec.message());
            events_.push_back({Event::Kind::Message, beast::buffers_to_string(s->in.data())});
            s->in.consume(s->in.size());
            read(s);
        });
    }
    // One write at a time, as the stream requires. The text stays at the front of the queue until
    // its handler runs, since the asio buffer only points at its bytes; a push_back on a deque
    // does not move them.
    void write(std::shared_ptr<Session> s) {
        if (s->writing || s->out.empty()) return;
        s->writing = true;
        s->ws.async_write(asio::buffer(s->out.front()), [this, s](beast::error_code ec, size_t) {
            s->writing = false;
            if (s != session_) return;
            if (ec) return closed("the connection closed: " + ec.message());
            s->out.pop_front();
            write(s);
        });
    }
    // Letting go of session_ makes the connection's other handlers return early, so one failure
    // gives one Closed event. Without a session, as after a bad address, only the event is added.
    void closed(const std::string& why) {
        if (session_) {
            beast::error_code ignored;
            beast::get_lowest_layer(session_->ws).socket().close(ignored);
        }
        session_.reset();
        events_.push_back({Event::Kind::Closed, why});
    }

    // Declared first and so destroyed last: the resolver and the session's stream are bound to it.
    asio::io_context io_;
    tcp::resolver resolver_{io_};
    std::shared_ptr<Session> session_;
    std::deque<Event> events_;
};

}  // namespace

std::unique_ptr<Link> makeLink() {
    return std::make_unique<BeastLink>();
}

}  // namespace online
#endif
