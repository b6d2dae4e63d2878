// The driver's "online" command: a room made or joined on the game server, a match played
// through it (by the bot, or by the driver's own presses), the link cut as a network drops.
#include <chrono>
#include <thread>

#include "app/Driver.h"
#include "app/DriverArgs.h"
#include "engine/Engine.h"
#include "match/OnlineMatch.h"
#include "online/OnlineSession.h"
#include "shell/MatchJournal.h"

namespace app {

using Json = Driver::Json;
using game::OnlineSession;

namespace {

constexpr double kMaxWait = 600;

Json ok(Json body) {
    body["ok"] = true;
    return body;
}  // seconds of real time a command may wait

const char* phaseName(OnlineSession::Phase p) {
    switch (p) {
        case OnlineSession::Phase::Idle:
            return "idle";
        case OnlineSession::Phase::Lobby:
            return "lobby";
        case OnlineSession::Phase::Open:
            return "open";
        case OnlineSession::Phase::Playing:
            return "playing";
        case OnlineSession::Phase::Over:
            return "over";
    }
    return "idle";
}

online::SideChoice sideOf(const DriverArgs& a) {
    online::SideChoice s;
    s.team = static_cast<int>(a.integer("team", 0, online::teamCount - 1));
    s.formation = static_cast<int>(a.integer("formation", 0, online::formationCount - 1));
    return s;
}

Json status() {
    OnlineSession& s = OnlineSession::get();
    Json j = {{"phase", phaseName(s.phase())},
              {"connected", s.connected()},
              {"code", s.roomCode()},
              {"side", s.side()},
              {"link", s.roomCode().empty() ? "" : s.roomLink()},
              {"error", s.lastError()},
              {"desyncTurn", s.desyncTurn()}};
    if (const auto& w = s.waiting()) j["waiting"] = {{"name", w->name}, {"seconds", w->seconds}};
    if (const auto& r = s.result())
        j["result"] = {{"goals", {r->goals1, r->goals2}},
                       {"winner", r->winner},
                       {"reason", r->reason},
                       {"verified", r->verified}};
    if (game::MatchJournal* journal = game::MatchJournal::running(); journal && journal->online()) {
        j["tick"] = journal->tick();
        j["turns"] = journal->played().turns();
        j["ended"] = journal->ended();
        j["finalDigest"] = game::hexDigest(journal->played().finalDigest());
    }
    return j;
}

}  // namespace

Json Driver::cmdOnline(const Json& c) {
    DriverArgs a(c);
    std::string action =
        a.oneOf("action", {"create", "join", "play", "status", "drop", "leave", "reset", "resume"});
    OnlineSession& session = OnlineSession::get();
    if (a.has("server")) {
        std::string url = a.string("server");
        if (url.rfind("ws://", 0) != 0) throw BadCommand("\"server\" must be a ws:// address");
        session.setServer(url);
    }
    double timeout = a.has("timeout") ? a.number("timeout", 0, kMaxWait) : 20;
    // Frames until `done`, at the pace of real time while nothing moves: the server's clock
    // and the other game run on their own.
    auto runUntil = [&](auto done) {
#ifdef __EMSCRIPTEN__
        // The page's network speaks only between its tasks: the command answers at once and
        // the caller steps and asks "status" until it is there.
        (void)done;
        return true;
#endif
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            frame();
            game::OnlineMatch* match = game::OnlineMatch::running();
            if (!match || match->holding() || session.phase() != OnlineSession::Phase::Playing)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    };
    auto answer = [&](bool reached, const char* what) {
        Json j = status();
        if (!reached)
            return Json{{"ok", false},
                        {"error", std::string("timed out waiting for ") + what},
                        {"online", j}};
        return ok({{"online", j}});
    };
    if (action == "create") {
        online::Create m;
        m.time = static_cast<int>(a.integer("time", 0, online::matchLengthCount - 1));
        m.field = static_cast<int>(a.integer("field", 0, online::fieldCount - 1));
        m.side = sideOf(a);
        session.create(m);
        bool made = runUntil([&] {
            return session.phase() == OnlineSession::Phase::Open || !session.lastError().empty();
        });
        return answer(made && session.lastError().empty(), "the room");
    }
    if (action == "join") {
        online::Join m;
        m.code = online::normalRoomCode(a.string("code"));
        if (m.code.empty()) throw BadCommand("\"code\" is not a room's code");
        m.side = sideOf(a);
        session.join(m);
        bool joined =
            runUntil([&] { return game::OnlineMatch::running() || !session.lastError().empty(); });
        return answer(joined && session.lastError().empty(), "the match");
    }
    if (action == "play") {
        // Until the match begins (the friend joins), then until the server's result.
        if (a.has("bot") && !c["bot"].is_boolean())
            throw BadCommand("\"bot\" must be true or false");
        bool bot = a.has("bot") && c["bot"].get<bool>();
        // With "untilTurn", it stops at that turn instead (to cut the link there, say).
        long long untilTurn = a.has("untilTurn") ? a.integer("untilTurn", 1, 100000) : 0;
        session.setBot(bot);
        bool over = runUntil([&] {
            game::OnlineMatch* m = game::OnlineMatch::running();
            if (untilTurn && m && m->turn() >= untilTurn) return true;
            return session.result().has_value();
        });
        return answer(over, untilTurn ? "the turn" : "the result");
    }
    if (action == "resume") {
        // As the game does at its start: a match of this player's that goes on, played again
        // to its current turn.
        session.lookForMatch();
        bool back = runUntil([&] {
            return game::OnlineMatch::running() || session.phase() == OnlineSession::Phase::Idle;
        });
        return answer(back && game::OnlineMatch::running(), "the match");
    }
    if (action == "drop") {
        session.drop();
        return ok({{"online", status()}});
    }
    if (action == "leave") {
        session.leave();
        return ok({{"online", status()}});
    }
    if (action == "reset") {
        session.reset();
        return ok({{"online", status()}});
    }
    return ok({{"online", status()}});
}

}  // namespace app
