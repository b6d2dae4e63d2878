#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <boost/asio.hpp>

#include "Lobby.h"
#include "Referee.h"
#include "Site.h"
#include "Store.h"

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    unsigned short port = 8080;  // 0: any free port, told by port()
    std::string dataFolder = "server-data";
    std::string siteFolder;  // the browser build's site; none serves no pages
    std::string gamePath;    // the game program the referees run
    int referees = 2;
    LobbyRules rules;
};

class WsSession;

// One process, one port: the site over HTTP and the play endpoint over WebSocket, all on one
// thread; the referees are processes of their own.
class Server : public LobbyIo {
  public:
    explicit Server(ServerOptions options);
    ~Server() override;
    // Binds and starts accepting; then io().run() serves.
    void start();
    unsigned short port() const { return port_; }
    boost::asio::io_context& io() { return io_; }
    Lobby& lobby() { return lobby_; }
    RefereePool& referees() { return referees_; }

    // LobbyIo
    void send(ConnId to, std::string text) override;
    void close(ConnId who) override;
    void referee(RefereeJob job, std::function<void(Verdict)> done) override;
    void log(const std::string& line) override;

    // For the sessions.
    ConnId attach(std::shared_ptr<WsSession> session, const std::string& address);
    void detach(ConnId id);
    const Site& site() const { return site_; }

  private:
    void accept();
    void tickSoon();

    ServerOptions options_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer ticker_;
    Store store_;
    Site site_;
    RefereePool referees_;
    Lobby lobby_;
    std::unordered_map<ConnId, std::weak_ptr<WsSession>> sessions_;
    ConnId nextId_ = 1;
    unsigned short port_ = 0;
};

}  // namespace server
