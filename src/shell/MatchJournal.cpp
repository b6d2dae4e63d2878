/*
 * Writes down a match as it is played and, for a replay, compares each new event with the one at
 * the same place in the watched log. A log left with watchNext waits outside any journal until
 * takeWatched removes it. One of the begin methods then resets the journal, after which record
 * stamps events with the current tick and dueNow hands out the human inputs that have come due.
 */
#include "shell/MatchJournal.h"

#include "shell/Match.h"

namespace game {

namespace {
std::optional<MatchJournal::Watched>& watchedNext() {
    static std::optional<MatchJournal::Watched> log;
    return log;
}
bool isHuman(MatchLog::Kind k) {
    return k == MatchLog::Kind::Flick || k == MatchLog::Kind::Formation;
}
const char* nameOf(MatchLog::Kind k) {
    switch (k) {
        case MatchLog::Kind::Flick:
            return "flick";
        case MatchLog::Kind::CpuFlick:
            return "CPU flick";
        case MatchLog::Kind::Formation:
            return "formation change";
        case MatchLog::Kind::Turn:
            return "turn";
        case MatchLog::Kind::End:
            return "end";
    }
    return "event";
}
}  // namespace

std::string describe(const MatchLog::Event& e) {
    std::string out = std::string(nameOf(e.kind)) + " at tick " + std::to_string(e.tick);
    if (e.kind == MatchLog::Kind::Flick || e.kind == MatchLog::Kind::Formation)
        out += " by side " + std::to_string(e.side);
    if (e.kind == MatchLog::Kind::Turn || e.kind == MatchLog::Kind::End ||
        e.kind == MatchLog::Kind::CpuFlick)
        out += ", digest " + hexDigest(e.digest);
    return out;
}

void MatchJournal::watchNext(MatchLog log, Mode mode) {
    watchedNext() = Watched{std::move(log), mode};
}
std::optional<MatchJournal::Watched> MatchJournal::takeWatched() {
    auto log = std::move(watchedNext());
    // Moving from an optional leaves it engaged, so without the reset the next call would hand out
    // an emptied log.
    watchedNext().reset();
    return log;
}

MatchJournal* MatchJournal::running() {
    MatchDirector* d = MatchDirector::find();
    return d ? &d->journal : nullptr;
}

void MatchJournal::beginLive(MatchLog start) {
    *this = MatchJournal{};
    played_ = std::move(start);
    // The start may be a whole log, as in beginReplay; only its seed, scene, settings and names
    // carry over.
    played_.events.clear();
}

void MatchJournal::beginReplay(MatchLog log) {
    // Goes first, because it resets every field, and takes a copy, because the log is moved from
    // on the next line.
    beginLive(log);
    watched_ = std::move(log);
    replaying_ = true;
}

void MatchJournal::beginOnline(MatchLog log) {
    beginReplay(std::move(log));
    // replaying_ stays set as well, so dueNow serves the inputs while record skips the comparison.
    online_ = true;
}

// Events must come in tick order: dueNow stops at the first one later than the current tick.
void MatchJournal::appendInput(MatchLog::Event e) {
    watched_.events.push_back(e);
}

void MatchJournal::record(MatchLog::Event e) {
    if (ended_) return;
    e.tick = tick_;
    played_.events.push_back(e);
    if (e.kind == MatchLog::Kind::End) ended_ = true;
    // Only the first difference is kept. Its turn is at least 1, so 0 can mean agreement: after
    // two Turn events a differing flick gives 2 + 1 = 3, and a differing third Turn event, already
    // counted, gives 3 too.
    if (!replaying_ || online_ || differingTurn_) return;
    size_t at = played_.events.size() - 1;
    if (at < watched_.events.size() && watched_.events[at] == e) return;
    // The turn it happened in: a Turn event opens the turn it counts.
    differingTurn_ = played_.turns() + (e.kind == MatchLog::Kind::Turn ? 0 : 1);
    difference_ =
        at >= watched_.events.size()
            ? "the replay went on past the log's end with a " + describe(e)
            : "the log has a " + describe(watched_.events[at]) + ", the replay a " + describe(e);
}

std::vector<MatchLog::Event> MatchJournal::dueNow() {
    std::vector<MatchLog::Event> due;
    if (!replaying_) return due;
    // Past the events already met; a human one of this tick is due.
    while (nextDue_ < watched_.events.size() && watched_.events[nextDue_].tick <= tick_) {
        // The index moves on for every event passed, so none is returned twice, and a human event
        // whose tick has gone by is dropped. CPU flicks, turns and ends are passed over too; they
        // serve record's comparison.
        const MatchLog::Event& e = watched_.events[nextDue_++];
        if (isHuman(e.kind) && e.tick == tick_) due.push_back(e);
    }
    return due;
}

uint32_t MatchJournal::nextTurnTick() const {
    for (const auto& e : watched_.events)
        if (e.tick > tick_ && (e.kind == MatchLog::Kind::Turn || e.kind == MatchLog::Kind::End))
            return e.tick;
    return tick_;
}

}  // namespace game
