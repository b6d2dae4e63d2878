#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "online/Link.h"
#include "online/Protocol.h"

namespace game {

// The game's side of online play, for the whole run: the link to the server, who this
// player is there (its id and token, kept in the store), the room, and the inputs of the
// match as the server relays them. Screens and the match read it and ask it things; it is
// polled from their frames (poll) and never blocks one.
class OnlineSession {
  public:
    enum class Phase {
        Idle,     // nothing asked
        Lobby,    // connected (or connecting) with nothing in hand yet
        Open,     // our room waits for a friend
        Playing,  // a match is on
        Over,     // the match ended: result() says how
    };

    static OnlineSession& get();

    // Where the server is: ws://host:port/play. The browser's build finds it beside the
    // page; the desktop's from --server or the saved "OnlineServer".
    void setServer(std::string url) { server_ = std::move(url); }
    const std::string& server() const { return server_; }

    // A friend's room the game was opened for (a link's ?room=CODE, --room): the menu takes
    // it to the setup, which asks for it.
    void setInvitedRoom(std::string code) { invited_ = std::move(code); }
    const std::string& invitedRoom() const { return invited_; }
    void clearInvitedRoom() { invited_.clear(); }
    // The address a friend opens to join our room: the server's page with ?room=CODE.
    std::string roomLink() const;

    // At the game's start: a player the server knows asks whether a match of theirs goes on
    // (the page reloaded, the app started again); if one does, it begins again from its
    // inputs, played to the current turn; if none, or no server answers, nothing happens.
    void lookForMatch();

    // Asks for a room with our side's choice, or to join a friend's by its code.
    void create(const online::Create& c);
    void join(const online::Join& j);
    // Gives up the room, or the match (the other side wins).
    void leave();
    // The link's news: the server's messages, reconnecting when a room or match is on.
    void poll(double now);

    Phase phase() const { return phase_; }
    bool connected() const { return welcomed_; }
    // "Connecting…", "Connected", "Reconnecting…": for the screens.
    std::string connectionLine() const;
    const std::string& roomCode() const { return code_; }
    int side() const { return side_; }
    const std::optional<online::Start>& start() const { return start_; }
    const std::vector<online::Input>& inputs() const { return inputs_; }
    // The other side's name; "your friend" before it is known.
    std::string opponentName() const;
    // The other side is away: its name and the seconds it has left to come back.
    const std::optional<online::Waiting>& waiting() const { return waiting_; }
    const std::optional<online::Result>& result() const { return result_; }
    int desyncTurn() const { return desyncTurn_; }
    // The last error the server or the link gave, for a notice.
    const std::string& lastError() const { return lastError_; }
    void clearError() { lastError_.clear(); }

    // From the match.
    void reportTurn(const online::TurnReport& r);
    void sendFlick(const online::FlickSent& f);
    void reportEnd(const online::EndReport& e);
    // Counts a new start of the match: the match scene loads again from the inputs.
    uint64_t startSerial() const { return startSerial_; }

    // The network goes away: the link closes and the session tries to come back, as after a
    // phone lost its signal.
    void drop();
    // Our side played by the game itself (the driver's, for tests and benchmarks).
    void setBot(bool on) { bot_ = on; }
    bool bot() const { return bot_; }

    // Back to nothing, the link closed (a test's fresh start; the menu's Back).
    void reset();

  private:
    void connect(double now);
    void handle(const online::ServerMessage& m);
    void onStart(online::Start s);
    void send(const online::ClientMessage& m);
    void keepIdentity(const online::Welcome& w);
    void keepResult();

    std::unique_ptr<online::Link> link_;
    std::string server_ = "ws://127.0.0.1:8080/play";
    Phase phase_ = Phase::Idle;
    bool linkOpen_ = false, welcomed_ = false, everWelcomed_ = false;
    double retryAt_ = 0, retryDelay_ = 1, lastSent_ = 0, now_ = 0;
    std::optional<online::ClientMessage> asked_;  // sent once welcomed
    std::string code_;
    int side_ = 0;
    std::optional<online::Start> start_;
    std::vector<online::Input> inputs_;
    std::optional<online::TurnReport> lastTurn_;
    std::optional<online::EndReport> end_;
    std::optional<online::Waiting> waiting_;
    std::optional<online::Result> result_;
    bool resultKept_ = true;
    std::optional<online::Welcome> identityToKeep_;
    int desyncTurn_ = 0;
    std::string lastError_;
    uint64_t startSerial_ = 0;
    std::string invited_;
    bool bot_ = false;
    bool looking_ = false;  // lookForMatch's one try
};

// The online results as kept: each count checked (a negative one reads as none, with an
// error line), and the last result's line.
struct OnlineRecord {
    int32_t won = 0, drawn = 0, lost = 0;
    std::string last;
};
OnlineRecord savedOnlineRecord();

// The one place the session is polled, in every frame's update: one lives for the whole run,
// so a result that comes after its match's scene is left is still heard and kept.
class OnlinePoller : public engine::Component {
  public:
    void awake() override;
    void update() override;
};

}  // namespace game
