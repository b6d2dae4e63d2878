/*
 * Serves the site over HTTP and turns upgrade requests on the play path into WebSocket connections
 * whose messages go to the lobby. An accepted socket begins in an HttpSession, which answers
 * requests in turn or hands the socket to a WsSession; that one attaches after its handshake and
 * gets the id the lobby knows it by. Answers come back through Server::send, which looks the
 * session up by id. Pending handlers keep the sessions alive, while the server's table holds weak
 * pointers. Nothing here locks, so one thread must run the io_context.
 */
#include "Server.h"

#include <cstdio>
#include <deque>
#include <filesystem>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class WsSession : public std::enable_shared_from_this<WsSession> {
  public:
    WsSession(Server& server, tcp::socket socket) : server_(server), ws_(std::move(socket)) {}

    void start(http::request<http::string_body> upgrade) {
        beast::error_code ec;
        // With the error code passed in, a peer that is already gone yields an unspecified address
        // instead of an exception.
        address_ = beast::get_lowest_layer(ws_).socket().remote_endpoint(ec).address().to_string();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.read_message_max(online::maxMessageBytes);
        // The subprotocol is named in the answer only if the client offered it; a browser fails a
        // connection that selects one it did not ask for.
        bool offered =
            upgrade.count(http::field::sec_websocket_protocol) > 0 &&
            std::string(upgrade[http::field::sec_websocket_protocol]).find(online::subprotocol) !=
                std::string::npos;
        ws_.set_option(websocket::stream_base::decorator([offered](websocket::response_type& res) {
            if (offered) res.set(http::field::sec_websocket_protocol, online::subprotocol);
        }));
        ws_.async_accept(upgrade, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->id_ = self->server_.attach(self, self->address_);
            self->read();
        });
    }

    // Beast allows one write at a time. A length of 1 after the push means nothing was under way,
    // so this call starts the writing; otherwise the write handler works down the queue.
    void send(std::string text) {
        out_.push_back(std::move(text));
        if (out_.size() == 1) write();
    }
    void close() {
        if (closing_) return;
        closing_ = true;
        ws_.async_close(websocket::close_code::normal,
                        [self = shared_from_this()](beast::error_code) {});
    }

  private:
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                if (ec == websocket::error::message_too_big)
                    self->server_.log("connection " + std::to_string(self->id_) +
                                      ": a frame over the message limit; closed");
                // A close begun by the server ends here too; its id has then left the table and
                // detach() does nothing.
                return self->server_.detach(self->id_);
            }
            std::string text = beast::buffers_to_string(self->buffer_.data());
            // Emptied before the next read, which would append its message to what is still there.
            self->buffer_.consume(self->buffer_.size());
            self->server_.lobby().received(self->id_, text, Clock::now());
            self->read();
        });
    }
    void write() {
        // No data frame may follow a close frame, so whatever is still queued stays unsent.
        if (closing_) return;
        ws_.text(true);
        // The front string holds the bytes being sent and is popped only on completion; push_back
        // on a deque leaves references to it valid.
        ws_.async_write(asio::buffer(out_.front()),
                        [self = shared_from_this()](beast::error_code ec, size_t) {
                            if (ec) return;
                            self->out_.pop_front();
                            if (!self->out_.empty()) self->write();
                        });
    }

    Server& server_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> out_;
    std::string address_;
    ConnId id_ = 0;
    bool closing_ = false;
};

namespace {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(Server& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}

    void read() {
        // A parser takes one message, so each request on a kept-alive connection gets a new one.
        parser_.emplace();
        parser_->body_limit(8 * 1024);
        // The deadline also limits how long a kept-alive connection may sit idle, and it still
        // runs while the answer is written.
        stream_.expires_after(std::chrono::seconds(30));
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, size_t) {
                             if (ec) return;
                             self->handle(self->parser_->release());
                         });
    }

  private:
    void handle(http::request<http::string_body> req) {
        std::string target(req.target());
        if (websocket::is_upgrade(req)) {
            // The query is cut off first: `/a?b=1` is compared as `/a`, and without a `?` the
            // whole target is kept.
            if (target.substr(0, target.find('?')) != online::playPath)
                return reply(req, http::status::not_found, "no such endpoint\n");
            // The WebSocket stream sets timeouts of its own, so the one from read() must not stay
            // armed. Once the socket is released this session starts nothing more and goes with
            // its last handler.
            stream_.expires_never();
            auto ws = std::make_shared<WsSession>(server_, stream_.release_socket());
            ws->start(std::move(req));
            return;
        }
        if (req.method() != http::verb::get && req.method() != http::verb::head)
            return reply(req, http::status::method_not_allowed, "GET only\n");
        const Site::File* file = server_.site().find(target);
        if (!file) return reply(req, http::status::not_found, "not found\n");
        if (req[http::field::if_none_match] == file->etag) {
            http::response<http::empty_body> res{http::status::not_modified, req.version()};
            res.set(http::field::etag, file->etag);
            res.set(http::field::cache_control, "no-cache");
            return send(std::move(res), req.keep_alive());
        }
        bool gzip =
            !file->gzip.empty() &&
            std::string(req[http::field::accept_encoding]).find("gzip") != std::string::npos;
        http::response<http::string_body> res{http::status::ok, req.version()};
        res.set(http::field::content_type, file->type);
        res.set(http::field::etag, file->etag);
        // The service worker keeps its own copies; the browser asks again each time so that a
        // new build is seen at once.
        res.set(http::field::cache_control, "no-cache");
        res.set(http::field::vary, "Accept-Encoding");
        res.set("X-Content-Type-Options", "nosniff");
        if (gzip) res.set(http::field::content_encoding, "gzip");
        // A HEAD answer states the length GET would send but carries no body. prepare_payload()
        // would replace that length with the empty body's 0, so it is called for GET alone.
        if (req.method() == http::verb::head)
            res.content_length((gzip ? file->gzip : file->body).size());
        else
            res.body() = gzip ? file->gzip : file->body;
        if (req.method() != http::verb::head) res.prepare_payload();
        send(std::move(res), req.keep_alive());
    }

    void reply(const http::request<http::string_body>& req, http::status status, const char* text) {
        http::response<http::string_body> res{status, req.version()};
        res.set(http::field::content_type, "text/plain; charset=utf-8");
        res.body() = text;
        res.prepare_payload();
        send(std::move(res), req.keep_alive());
    }

    template <class Response>
    void send(Response res, bool keepAlive) {
        res.keep_alive(keepAlive);
        // async_write only refers to the message; the copy of `held` in the handler keeps it alive
        // until the write is done.
        auto held = std::make_shared<Response>(std::move(res));
        http::async_write(
            stream_, *held,
            [self = shared_from_this(), held, keepAlive](beast::error_code ec, size_t) {
                if (ec) return;
                if (keepAlive) return self->read();
                beast::error_code ignored;
                self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            });
    }

    Server& server_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

// `:memory:` is SQLite's name for a database without a file, so no folder is made for it.
// Otherwise `server-data` gives `server-data/server.sqlite`, and missing folders are created.
std::string storePath(const std::string& folder) {
    if (folder == ":memory:") return folder;
    std::filesystem::create_directories(folder);
    return (std::filesystem::path(folder) / "server.sqlite").string();
}

}  // namespace

// Members are built in the order the class declares them: options_ before those that read it,
// store_ before the lobby that refers to it. The referee processes are started here already, not
// in start().
Server::Server(ServerOptions options)
    : options_(std::move(options)),
      acceptor_(io_),
      ticker_(io_),
      store_(storePath(options_.dataFolder)),
      site_(options_.siteFolder),
      referees_(io_, options_.gamePath, options_.referees,
                [this](const std::string& l) { log(l); }),
      lobby_(*this, store_, options_.rules) {}

Server::~Server() = default;

void Server::start() {
    // The host must be a numeric address; make_address throws on a name such as `localhost`.
    tcp::endpoint at(asio::ip::make_address(options_.host), options_.port);
    acceptor_.open(at.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(at);
    acceptor_.listen();
    // Port 0 lets the system choose, so the real number is read back from the bound socket.
    port_ = acceptor_.local_endpoint().port();
    lobby_.resume(Clock::now());
    accept();
    tickSoon();
}

void Server::accept() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (!ec) {
            // Each message is small and waited for: sent at once, not gathered (Nagle).
            socket.set_option(tcp::no_delay(true), ec);
            std::make_shared<HttpSession>(*this, std::move(socket))->read();
        }
        // Armed again after an error too, or one failed accept would end the listening.
        accept();
    });
}

// The timer fires once and is set again only after the lobby's tick, so ticks cannot overlap; a
// slow one delays the next.
void Server::tickSoon() {
    ticker_.expires_after(std::chrono::milliseconds(100));
    ticker_.async_wait([this](beast::error_code ec) {
        if (ec) return;
        lobby_.tick(Clock::now());
        tickSoon();
    });
}

ConnId Server::attach(std::shared_ptr<WsSession> session, const std::string& address) {
    ConnId id = nextId_++;
    // Entered before opened() runs, so the lobby can already send to the new id. Ids count up from
    // 1, which leaves 0 for a session not yet attached.
    sessions_[id] = session;
    lobby_.opened(id, address, Clock::now());
    return id;
}

void Server::detach(ConnId id) {
    // The erase doubles as the test: an id that close() has already removed stops here, so the
    // lobby gets no closed() for it.
    if (!sessions_.erase(id)) return;
    lobby_.closed(id, Clock::now());
}

void Server::send(ConnId to, std::string text) {
    auto it = sessions_.find(to);
    if (it == sessions_.end()) return;
    if (auto s = it->second.lock()) s->send(std::move(text));
}

void Server::close(ConnId who) {
    auto it = sessions_.find(who);
    if (it == sessions_.end()) return;
    // This only starts the closing handshake. Asio does not run the handler inside the call, so
    // `it` is still valid for the erase.
    if (auto s = it->second.lock()) s->close();
    sessions_.erase(it);
}

void Server::referee(RefereeJob job, std::function<void(Verdict)> done) {
    referees_.submit(std::move(job), std::move(done));
}

void Server::log(const std::string& line) {
    std::fprintf(stderr, "server: %s\n", line.c_str());
}

}  // namespace server
