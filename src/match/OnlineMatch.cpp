/*
 * Keeps this phone's match in step with the inputs a server relays. Each late update moves new
 * flicks into the journal, reports a new turn or the end with its digest, lets the bot play if it
 * is on, and then holds time or runs it ahead. Our own flick is not applied on release:
 * sendFlick() sends it with a tick, and it returns through takeInputs() like the other side's. The
 * turn number in turnsReported_ drives aiming, holding and the status line, so reportTurns() has
 * to run before decideHold().
 */
#include "match/OnlineMatch.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PublishedState.h"
#include "engine/Time.h"
#include "match/GlobalGameManager.h"
#include "match/MatchLogger.h"
#include "online/OnlineSession.h"
#include "shell/Notice.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

namespace {
OnlineMatch*& current() {
    static OnlineMatch* running = nullptr;
    return running;
}
// Frames run at once, a display frame, while behind the server: playing the known log
// again to the current turn is quick, catching up an aim the other side took is smooth.
constexpr int replayAhead = 60, catchUpAhead = 3;
constexpr uint32_t botAimTicks = 40;  // the bot's aim, from its turn's start

const char* tagOfSide(int side) {
    return side == 1 ? tags::Player : tags::Player_2;
}
}  // namespace

OnlineMatch* OnlineMatch::running() {
    return current();
}

int OnlineMatch::side() const {
    return OnlineSession::get().side();
}

void OnlineMatch::awake() {
    journal_ = MatchJournal::running();
    // The server's referee plays an online log too, with every input known and no session.
    bool live = OnlineSession::get().phase() == OnlineSession::Phase::Playing;
    // running() is set only past this check, so it stays null for a match without a live session.
    if (!journal_ || !journal_->online() || !live) {
        setEnabled(false);
        return;
    }
    current() = this;
    director_ = componentOf<GlobalGameManager>(GameObject::findWithTag(tags::GameController));
    // lateUpdate() compares this serial with the session's, so a match that is about to be
    // replaced stops handling inputs that belong to the next one.
    startSerial_ = OnlineSession::get().startSerial();
    if (pauseNote) pauseNote->gameObject().setActive(true);
    for (GameObject* o : offlineOnly)
        if (o) o->setActive(false);
}

void OnlineMatch::onDestroy() {
    // Cleared only if it still points here, as another match's awake() may already have put itself
    // in its place.
    if (current() == this) current() = nullptr;
    // The hold belongs to the engine's clock, not to this object, and would otherwise outlast the
    // match.
    Time::setHeld(false);
}

bool OnlineMatch::mayAim(const std::string& tag) const {
    // Both numbers start at 0, so aiming is also refused before the first turn. A new turn raises
    // turnsReported_ and frees it again.
    if (holding_ || sentForTurn_ == turnsReported_) return false;
    return tag == tagOfSide(side());
}

void OnlineMatch::sendFlick(const MatchLog::Event& flick) {
    // Unsent, the flick is not taken: the disc stays for a try once the link is back.
    if (!journal_ || flick.side != side() || sentForTurn_ == turnsReported_ ||
        !OnlineSession::get().connected())
        return;
    online::FlickSent f;
    f.turn = turnsReported_;
    // The first tick not yet played: sent at tick 100, the flick is for 101.
    f.tick = journal_->tick() + 1;
    f.disc = flick.disc;
    f.dx = flick.dragX;
    f.dy = flick.dragY;
    f.held = flick.heldTicks;
    sentForTurn_ = f.turn;
    sentTick_ = f.tick;
    OnlineSession::get().sendFlick(f);
    // Decided at once and not left to the next late update, so tick 101 cannot be played before
    // the flick has come back.
    decideHold();
}

void OnlineMatch::lateUpdate() {
    // The run-wide poller heard the server in this frame's update.
    OnlineSession& session = OnlineSession::get();
    if (session.startSerial() != startSerial_) return;  // the match loads again
    takeInputs();
    reportTurns();
    if (session.bot()) playBot();
    decideHold();
    showStatus();
}

void OnlineMatch::takeInputs() {
    const auto& inputs = OnlineSession::get().inputs();
    // inputsTaken_ lives on between frames, so each input is taken once; this relies on the
    // session's list only growing during a match. Inputs other than flicks are passed over here,
    // but decideHold() still reads them.
    for (; inputsTaken_ < inputs.size(); ++inputsTaken_) {
        const online::Input& in = inputs[inputsTaken_];
        if (in.kind != online::Input::Kind::Flick) continue;
        // A late flick is logged as an error and still appended below.
        if (in.tick <= journal_->tick())
            Debug::logError("online: a flick for tick " + std::to_string(in.tick) +
                            " came after it; the server's replay will decide");
        journal_->appendInput(online::flickEvent(in));
    }
}

void OnlineMatch::reportTurns() {
    OnlineSession& session = OnlineSession::get();
    const MatchLog& played = journal_->played();
    int turns = played.turns();
    // Runs once when the turn count grows. If it grew by more than one, only the latest turn is
    // reported.
    if (turns > turnsReported_) {
        turnsReported_ = turns;
        const MatchLog::Event* turn = nullptr;
        // Searched from the back, since the newest Turn event holds the tick and digest to report.
        for (auto it = played.events.rbegin(); it != played.events.rend() && !turn; ++it)
            if (it->kind == MatchLog::Kind::Turn) turn = &*it;
        turnActor_ = match().playersTurn ? 1 : 2;
        online::TurnReport r;
        r.turn = turns;
        r.tick = turn ? turn->tick : journal_->tick();
        r.side = turnActor_;
        // The bar's length goes out in ticks of 1/60 second, rounded up and then clamped: 15.01 s
        // gives 900.6, so 901 before the clamp. Without a director 5 s is assumed.
        float seconds =
            director_ ? (turnActor_ == 1 ? director_->p1ShootTime * director_->p1TimeBarInitScale
                                         : director_->p2ShootTime * director_->p2TimeBarInitScale)
                      : 5;
        r.bar = std::clamp(static_cast<uint32_t>(std::ceil(seconds * 60)), online::shortestBar,
                           online::longestBar);
        r.digest = turn ? turn->digest : 0;
        botAt_ = r.tick + botAimTicks;
        session.reportTurn(r);
    }
    // ended() stays true over many frames, so ended_ lets the final report go out once.
    if (journal_->ended() && !ended_) {
        ended_ = true;
        online::EndReport e;
        e.tick = journal_->tick();
        e.digest = played.finalDigest();
        e.goals1 = match().playerGoals;
        e.goals2 = match().opponentGoals;
        session.reportEnd(e);
    }
}

void OnlineMatch::decideHold() {
    const auto& inputs = OnlineSession::get().inputs();
    int turn = turnsReported_;
    // Before the first turn and after the end there is no input to wait for.
    bool resolved = turn == 0 || journal_->ended();
    bool ahead = false;  // the server knows turns this game has not played yet
    uint32_t flickAt = 0;
    for (const online::Input& in : inputs) {
        // Any input for the current turn settles it, whether a flick or not, but only a flick
        // gives a tick to catch up to.
        if (in.turn == turn) {
            resolved = true;
            if (in.kind == online::Input::Kind::Flick) flickAt = in.tick;
        }
        if (in.turn > turn) ahead = true;
    }
    bool hold = false;
    if (!resolved) {
        bool ours = turnActor_ == side();
        // Our turn: free until our flick is sent, then held at its tick until it comes back.
        hold = !ours || (sentForTurn_ == turn && journal_->tick() + 1 >= sentTick_);
    }
    holding_ = hold;
    // Set on each call, so the same line also releases an earlier hold. After it, known later
    // turns call for the fast run. Otherwise a flick more than 2 ticks away calls for the smooth
    // one: at tick 100, a flick at 150 does and one at 102 does not. A flickAt of 0 means no flick
    // and never passes that test.
    Time::setHeld(hold);
    if (hold) return;
    if (ahead)
        Time::runAhead(replayAhead);
    else if (flickAt > journal_->tick() + 2)
        Time::runAhead(catchUpAhead);
}

// Under the clock: whose turn it is, or what keeps the match waiting (the other phone away,
// our link gone); the plates name the two players.
void OnlineMatch::showStatus() {
    OnlineSession& session = OnlineSession::get();
    if (!director_) return;
    // The session may not have its start data in the first frames, so this is tried until it does,
    // then done once.
    if (!namesShown_ && session.start()) {
        namesShown_ = true;
        if (director_->playerName) director_->playerName->text = session.start()->names[0];
        if (director_->aiName) director_->aiName->text = session.start()->names[1];
    }
    // Stands before the return for an ended match, because the result can arrive after the journal
    // has ended.
    if (const auto& r = session.result(); r && !resultTold_) {
        resultTold_ = true;
        Notice::say(resultLine(*r, side(), session.opponentName()), 6);
    }
    if (!director_->turnText || journal_->ended() || turnsReported_ == 0) return;
    std::string line;
    if (const auto& w = session.waiting())
        line = "Waiting for " + w->name + " (" + std::to_string(w->seconds) + " s)";
    else if (!session.connected())
        line = session.connectionLine();
    else
        line = turnActor_ == side() ? "Your turn" : session.opponentName() + "'s turn";
    // The label's own text is compared too, so a line written there by other code is replaced even
    // when ours has not changed.
    if (line != shownTurn_ || director_->turnText->text != line)
        director_->turnText->text = shownTurn_ = line;
}

std::string OnlineMatch::resultLine(const online::Result& r, int side, const std::string& other) {
    // Goals are stored by side and shown with ours first: goals 3 and 1 read "1-3" to side 2. A
    // result for a player who left or did not return names the winner without a score.
    int mine = side == 2 ? r.goals2 : r.goals1, theirs = side == 2 ? r.goals1 : r.goals2;
    std::string score = std::to_string(mine) + "-" + std::to_string(theirs);
    if (r.reason == "left" || r.reason == "gone")
        return r.winner == side
                   ? other + (r.reason == "left" ? " left" : " did not come back") + ": you win"
                   : "You left the match: " + other + " wins";
    std::string how = r.winner == side ? "You win " : r.winner == 0 ? "A draw, " : "You lose ";
    if (r.reason == "desync")
        return how + score + ": the two phones parted, the server's replay decided";
    return how + score + (r.verified ? ", checked by the server" : "");
}

void OnlineMatch::playBot() {
    if (turnActor_ != side() || sentForTurn_ == turnsReported_ || journal_->ended()) return;
    // Any unmet condition just returns, and the bot tries again in the next late update of the
    // same turn.
    if (journal_->tick() < botAt_ || !match().canShoot || match().goalHappened) return;
    auto discs = GameObject::findGameObjectsWithTag(tagOfSide(side()));
    GameObject* ball = GameObject::findWithTag(tags::ball);
    if (discs.empty() || !ball) return;
    // Derived from the tick, so the choice changes between turns: at tick 640 with 5 discs, 640 /
    // 7 = 91 and 91 % 5 = 1.
    size_t pick = (journal_->tick() / 7) % discs.size();
    Vec3 from = discs[pick]->transform().position(), to = ball->transform().position();
    // Pulled back from the disc away from the ball: the flick goes at it.
    Vec3 toward = from - to;
    float length = toward.magnitude();
    // With the disc practically on the ball there is no direction, and the division below would
    // blow up.
    if (length < 1e-3f) return;
    // Only the direction is kept, at a fixed length of 2.5: a disc at (0, 0) and a ball at (3, 4)
    // of equal depth give (-1.5, -2).
    toward = toward / length * 2.5f;
    MatchLog::Event e;
    e.kind = MatchLog::Kind::Flick;
    e.side = static_cast<uint8_t>(side());
    e.disc = static_cast<uint8_t>(pick);
    std::tie(e.dragX, e.dragY) = dragInLogUnits(toward.x, toward.y);
    e.heldTicks = 20;
    // Goes the same way as a player's flick, with the same checks, and is applied only once
    // relayed.
    sendFlick(e);
}

void OnlineMatch::publishState(PublishedState& s) const {
    OnlineSession& session = OnlineSession::get();
    s.set("onlineSide", side());
    s.set("onlineTurn", turnsReported_);
    s.set("onlineHolding", holding_);
    s.set("onlineCode", session.roomCode());
}

}  // namespace game
