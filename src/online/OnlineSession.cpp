/*
 * Runs a player's online play as a state machine that moves only when poll is called. poll opens
 * the link and says hello, handle takes the server's answers and changes the phase, and a lost
 * link is tried again with growing delays. Requests and match reports are kept as well as sent,
 * because send drops whatever comes before the server's welcome; they go out again once it
 * arrives. The match takes its inputs from the list that handle and onStart fill. What belongs in
 * the store waits in identityToKeep_ and result_ until the store is out of its sandbox.
 */
#include "online/OnlineSession.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "shell/MatchJournal.h"
#include "shell/MatchRules.h"
#include "shell/SavedKeys.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

namespace game {

using namespace engine;
using namespace online;

// The protocol's counts are the game's.
static_assert(teamCount == TeamsManager::teamCount);
static_assert(formationCount == FormationManager::formations);
static_assert(matchLengthCount == static_cast<int>(rules::matchLengths.size()));

namespace {
constexpr double pingEvery = 15;    // seconds: the server closes a connection silent for 45
constexpr double longestRetry = 8;  // between tries to come back
}  // namespace

OnlineSession& OnlineSession::get() {
    static OnlineSession session;
    return session;
}

void OnlineSession::reset() {
    if (link_) link_->close();
    // Copied out before the assignment below overwrites them; these three belong to the run, not
    // to one room. The link object goes too, and the next connect makes a new one.
    std::string server = server_, invited = invited_;
    bool bot = bot_;
    *this = OnlineSession{};
    server_ = server;
    invited_ = invited;
    bot_ = bot;
}

std::string OnlineSession::roomLink() const {
    // ws://host:port/play -> http://host:port/?room=CODE (wss -> https).
    std::string page = server_;
    if (page.rfind("wss://", 0) == 0)
        page = "https://" + page.substr(6);
    else if (page.rfind("ws://", 0) == 0)
        page = "http://" + page.substr(5);
    size_t path = page.find('/', page.find("//") + 2);
    return page.substr(0, path) + "/?room=" + code_;
}

// Keeps the phase, the room and the inputs, so that poll sees a closed link and reconnects after
// the current delay. Closing through the link gives no Closed event, hence the flags are cleared
// here.
void OnlineSession::drop() {
    if (link_) link_->close();
    linkOpen_ = welcomed_ = false;
    retryAt_ = now_ + retryDelay_;
}

// Entering Lobby is what makes poll connect. looking_ turns a failure before the first welcome, or
// a welcome without a room, into a quiet reset to Idle.
void OnlineSession::lookForMatch() {
    if (phase_ != Phase::Idle || Prefs::getString(keys::OnlineId, "").empty()) return;
    phase_ = Phase::Lobby;
    looking_ = true;
}

// The request is only stored; handle sends it at the welcome. It stays in asked_ until a room, a
// start or a refusal answers it, so a link lost in between sends it again.
void OnlineSession::create(const Create& c) {
    reset();
    phase_ = Phase::Lobby;
    asked_ = c;
}

void OnlineSession::join(const Join& j) {
    reset();
    phase_ = Phase::Lobby;
    asked_ = j;
}

// In a match the phase stays Playing until the server's result arrives. In other phases no message
// is sent; closing the link is enough.
void OnlineSession::leave() {
    if (phase_ == Phase::Playing && welcomed_) send(Leave{});
    if (phase_ != Phase::Playing) reset();
}

std::string OnlineSession::connectionLine() const {
    if (welcomed_) return "Connected";
    return everWelcomed_ ? "Reconnecting\xE2\x80\xA6" : "Connecting\xE2\x80\xA6";
}

std::string OnlineSession::opponentName() const {
    if (!start_ || side_ < 1) return "your friend";
    // names is in side order, side 1 at index 0, so side 1 reads index 1 and side 2 reads index 0.
    return start_->names[side_ == 1 ? 1 : 0];
}

// Drops the message unless the server has welcomed us. The hello has to come before that, so poll
// writes it to the link directly.
void OnlineSession::send(const ClientMessage& m) {
    if (!link_ || !welcomed_) return;
    link_->send(write(m));
    lastSent_ = now_;
}

// The delay doubles with each try, 1, 2, 4, then 8 seconds, until a welcome sets it back to 1. It
// also bounds the try itself: if the link has not opened by retryAt_, poll calls connect again.
void OnlineSession::connect(double now) {
    if (!link_) link_ = makeLink();
    linkOpen_ = welcomed_ = false;
    retryAt_ = now + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, longestRetry);
    link_->open(server_);
}

void OnlineSession::poll(double now) {
    now_ = now;
    // Before the phase check, so that a result which came during the sandbox is still written in
    // Over.
    keepResult();
    if (phase_ == Phase::Idle || phase_ == Phase::Over) return;
    // retryAt_ was set when the last try began, so a connection that lasted longer than the delay
    // is tried again in the very next poll.
    if (!link_ || (!linkOpen_ && now >= retryAt_)) connect(now);
    for (Link::Event& e : link_->poll()) {
        if (e.kind == Link::Event::Kind::Opened) {
            linkOpen_ = true;
            Hello h;
            h.name = cleanName(Prefs::getString(keys::ProfileName, "Player"));
            h.id = Prefs::getString(keys::OnlineId, "");
            h.token = Prefs::getString(keys::OnlineToken, "");
            link_->send(write(h));
            lastSent_ = now;
        } else if (e.kind == Link::Event::Kind::Closed) {
            if (looking_ && !everWelcomed_) {  // no server here: nothing to come back to
                reset();
                return;
            }
            // Once welcomed, failed tries to come back are not logged one by one, only the loss of
            // an open link.
            if (linkOpen_ || !everWelcomed_) Debug::log("online: " + e.text);
            if (!everWelcomed_) lastError_ = "Cannot reach the game server: " + e.text;
            linkOpen_ = welcomed_ = false;
        } else {
            ParsedServer parsed = parseServer(e.text);
            if (!parsed.message) {
                Debug::logError("online: the server sent what this game cannot read: " +
                                parsed.error.substr(0, 160));
                continue;
            }
            handle(*parsed.message);
            if (phase_ == Phase::Idle) return;  // a reset inside
        }
    }
    if (welcomed_ && now - lastSent_ > pingEvery) send(Ping{});
}

void OnlineSession::handle(const ServerMessage& message) {
    if (const auto* w = std::get_if<Welcome>(&message)) {
        welcomed_ = everWelcomed_ = true;
        retryDelay_ = 1;
        // A welcome without a token leaves the saved identity as it is.
        if (!w->token.empty()) identityToKeep_ = *w;
        keepResult();
        if (looking_ && w->room.empty()) {
            reset();
            return;
        }
        looking_ = false;
        if (w->room.empty() && asked_) {
            send(*asked_);
        } else if (w->room.empty() && phase_ == Phase::Playing) {
            // The server no longer knows the match: it ended while we were away.
            lastError_ = "The match ended while this game was away";
        }
        // Back in a match: the server sends its start with every input again.
        if (!w->room.empty() && phase_ == Phase::Playing) {
            if (lastTurn_) send(*lastTurn_);
            if (end_) send(*end_);
        }
        return;
    }
    if (const auto* r = std::get_if<RoomMade>(&message)) {
        // Answered, so the next welcome must not send the request again.
        asked_.reset();
        code_ = r->code;
        side_ = r->side;
        if (phase_ != Phase::Playing) phase_ = Phase::Open;
        return;
    }
    if (const auto* s = std::get_if<Start>(&message)) return onStart(*s);
    if (const auto* in = std::get_if<Input>(&message)) {
        if (phase_ != Phase::Playing) return;
        // Keeps the list in turn order: after turn 7, a 6 is dropped, while a 7 or an 8 is added.
        if (!inputs_.empty() && in->turn < inputs_.back().turn) return;
        inputs_.push_back(*in);
        return;
    }
    if (const auto* w = std::get_if<Waiting>(&message)) {
        waiting_ = *w;
        return;
    }
    if (std::holds_alternative<Back>(message)) {
        waiting_.reset();
        return;
    }
    if (const auto* d = std::get_if<Desync>(&message)) {
        // Only noted; the match plays on until the server sends its result.
        desyncTurn_ = d->turn;
        Debug::logError("online: the two games parted at turn " + std::to_string(d->turn) +
                        "; the server's replay decides the match");
        return;
    }
    if (const auto* r = std::get_if<Result>(&message)) {
        // The phase becomes Over before the link closes, so poll does not reconnect. keepResult
        // writes now or, in a sandbox, at a later poll.
        result_ = *r;
        resultKept_ = false;
        phase_ = Phase::Over;
        keepResult();
        if (link_) link_->close();
        linkOpen_ = welcomed_ = false;
        return;
    }
    if (const auto* e = std::get_if<Error>(&message)) {
        Debug::log("online: the server says " + e->code + ": " + e->message);
        lastError_ = e->message;
        // These codes refuse the request itself; left in asked_, it would be sent again at every
        // welcome. Other errors only set the notice.
        if (e->code == "no-room" || e->code == "own-room" || e->code == "room-closed" ||
            e->code == "in-match") {
            asked_.reset();
            if (phase_ != Phase::Playing) phase_ = Phase::Lobby;
        }
    }
}

void OnlineSession::onStart(Start s) {
    asked_.reset();
    waiting_.reset();
    // Compared before start_ and the phase are overwritten below. Code and seed together tell
    // whether this is the match already on.
    bool same =
        start_ && start_->code == s.code && start_->seed == s.seed && phase_ == Phase::Playing;
    code_ = s.code;
    side_ = s.side;
    // The inputs this game has are the first of the server's: the match goes on; otherwise
    // it begins again from the server's and plays them all (coming back after a restart).
    bool prefix = same && s.inputs.size() >= inputs_.size() &&
                  std::equal(inputs_.begin(), inputs_.end(), s.inputs.begin());
    // Copied before s is moved from on the next line.
    inputs_ = s.inputs;
    start_ = std::move(s);
    phase_ = Phase::Playing;
    // With 5 inputs here and 7 from the server, the first 5 equal, the running scene just finds 2
    // more. The reports go again because those made while away were dropped.
    if (prefix) {
        if (lastTurn_) send(*lastTurn_);
        if (end_) send(*end_);
        return;
    }
    // A match played again from its first input makes its own reports; the old ones must not be
    // sent for it.
    lastTurn_.reset();
    end_.reset();
    ++startSerial_;
    MatchJournal::watchNext(startLog(start_->settings, start_->seed, start_->names),
                            MatchJournal::Mode::Online);
    Scenes::load(scenes::Game);
}

// Stored before sending, so a report made while disconnected goes out on the return. Only the
// latest turn is held.
void OnlineSession::reportTurn(const TurnReport& r) {
    lastTurn_ = r;
    send(r);
}

void OnlineSession::sendFlick(const FlickSent& f) {
    send(f);
}

void OnlineSession::reportEnd(const EndReport& e) {
    end_ = e;
    send(e);
}

void OnlineSession::keepIdentity(const Welcome& w) {
    Prefs::Transaction t;
    t.setString(keys::OnlineId, w.id).setString(keys::OnlineToken, w.token);
    // A refused save leaves the identity waiting for the next poll. w refers into identityToKeep_,
    // so it must not be used after this reset.
    if (t.commit() != SaveResult::Refused) identityToKeep_.reset();
}

// What must outlast a match is written once its scene has given the store back: a match
// online plays in a sandbox of the store, which keeps nothing.
void OnlineSession::keepResult() {
    if (Prefs::inSandbox()) return;
    if (identityToKeep_) keepIdentity(*identityToKeep_);
    if (resultKept_ || !result_) return;
    // Set before the commit, so that one result is counted at most once, whatever the store
    // answers.
    resultKept_ = true;
    // Goals are told from our side: for side 2, goals 2 and 3 with winner 2 save "W 3-2" and the
    // opponent's name. Winner 0 is a draw.
    int mine = side_ == 2 ? result_->goals2 : result_->goals1;
    int theirs = side_ == 2 ? result_->goals1 : result_->goals2;
    bool won = result_->winner == side_, drawn = result_->winner == 0;
    const char* mark = won ? "W" : drawn ? "D" : "L";
    Prefs::Transaction t;
    t.add(won ? keys::OnlineWins : drawn ? keys::OnlineDraws : keys::OnlineLosses, 1);
    t.setString(keys::OnlineLastResult, std::string(mark) + " " + std::to_string(mine) + "-" +
                                            std::to_string(theirs) + " " + opponentName());
    t.commit();
}

OnlineRecord savedOnlineRecord() {
    auto count = [](const char* key) {
        int32_t n = Prefs::getInt(key, 0);
        if (n >= 0) return n;
        Debug::logErrorOncePerScene(std::string("The saved \"") + key + "\" " + std::to_string(n) +
                                    " is no count; it reads as 0");
        return 0;
    };
    OnlineRecord r;
    r.won = count(keys::OnlineWins);
    r.drawn = count(keys::OnlineDraws);
    r.lost = count(keys::OnlineLosses);
    // A missing line reads as empty, and a long one is cut to 64 bytes.
    r.last = Prefs::getString(keys::OnlineLastResult, "").substr(0, 64);
    return r;
}

void OnlinePoller::awake() {
    engine::GameObject::keepAcrossLoads(gameObject());
}

void OnlinePoller::update() {
    // retryAt_ and lastSent_ are seconds on this clock, so poll must be given the same one each
    // time.
    OnlineSession::get().poll(Time::realtimeSinceStartup());
}

}  // namespace game
