/*
 * Prepares a match's log before its scene is built, then feeds it frame by frame. beginScene()
 * either opens a watched log or starts a new one, and leaves it in a static slot. awake() empties
 * that slot into the director's journal as a live, replayed or online match. From then on
 * earlyUpdate() counts ticks and applies the events that are due, and onDestroy() closes the
 * settings sandbox if one was taken over.
 */
#include "match/MatchLogger.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/playerController.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

namespace {

struct SceneStart {
    MatchLog log;
    bool replay = false;
    bool online = false;
};
// Carries the log from the static beginScene() to the awake() of a component in the scene.
std::optional<SceneStart>& sceneStart() {
    static std::optional<SceneStart> start;
    return start;
}

// The order is part of the digest: the same match state hashed in another tag order would give
// another value.
const char* const discTags[] = {tags::ball, tags::Player, tags::Player_2, tags::Opponent};

const char* tagOfSide(int side) {
    return side == 1 ? tags::Player : tags::Player_2;
}

}  // namespace

void MatchLogger::beginScene(const std::string& scene) {
    // A match watched again or played online keeps nothing of its own: it plays in a
    // sandbox of the store holding its log's settings.
    if (std::optional<MatchJournal::Watched> watched = MatchJournal::takeWatched()) {
        const MatchLog& log = watched->log;
        // A setting without a value stands for a key that was absent when the log began, so the
        // sandbox receives it as absent and not as 0.
        std::vector<PrefsChange> over;
        for (const auto& [key, value] : log.settings)
            over.emplace_back(key, value ? std::optional<PrefsValue>(*value) : std::nullopt);
        for (const auto& [key, name] : log.names) over.emplace_back(key, name);
        Prefs::beginSandbox(over);
        Random::setSeed(log.seed);
        bool online = watched->mode == MatchJournal::Mode::Online;
        // The log is moved out last, because `log` above refers to it and its settings, names and
        // seed are read first.
        sceneStart() = SceneStart{std::move(watched->log), true, online};
        return;
    }
    MatchLog start;
    start.seed = Random::bits();
    Random::setSeed(start.seed);
    start.scene = scene;
    // The set of settings worth noting depends on the chosen teams, so their flags are read before
    // the keys are listed.
    std::vector<int32_t> teams;
    for (const char* key : {keys::PlayerFlag, keys::Player2Flag, keys::OpponentFlag})
        teams.push_back(Prefs::getInt(key, 0));
    for (const std::string& key : matchSettingKeys(teams))
        start.settings.emplace_back(
            key, Prefs::hasKey(key) ? std::optional<int32_t>(Prefs::getInt(key, 0)) : std::nullopt);
    for (const char* key : matchNameKeys)
        if (Prefs::hasKey(key)) start.names.emplace_back(key, Prefs::getString(key, ""));
    sceneStart() = SceneStart{std::move(start), false};
}

// Both sides of a comparison must add the same values in the same order. A disc without a
// Rigidbody adds only its position.
uint32_t MatchLogger::digestNow(const Match& match, uint32_t tick) {
    StateDigest d;
    d.add(int64_t{tick});
    d.add(int64_t{match.playerGoals});
    d.add(int64_t{match.opponentGoals});
    d.add(int64_t{match.round});
    for (const char* tag : discTags)
        for (GameObject* o : GameObject::findGameObjectsWithTag(tag)) {
            Vec3 p = o->transform().position();
            d.add(p.x);
            d.add(p.y);
            if (auto* rb = o->getComponent<Rigidbody>()) {
                Vec2 v = rb->velocity();
                d.add(v.x);
                d.add(v.y);
                d.add(rb->angularVelocity());
            }
        }
    return d.value();
}

// Counts in the order findGameObjectsWithTag() returns, the same order apply() uses to turn the
// index back into a disc.
int MatchLogger::discIndex(const GameObject& disc) {
    auto side = GameObject::findGameObjectsWithTag(disc.tag);
    for (size_t i = 0; i < side.size(); ++i)
        if (side[i] == &disc) return static_cast<int>(i);
    return -1;
}

void MatchLogger::awake() {
    MatchDirector* director = MatchDirector::find();
    std::optional<SceneStart> start = std::move(sceneStart());
    // A moved-from optional still holds a value, so without the reset the next scene's awake()
    // would find an emptied log here.
    sceneStart().reset();
    if (!director || !start) return;
    journal_ = &director->journal;
    sandboxed_ = start->replay;
    if (skipTurn) skipTurn->setActive(start->replay && !start->online);
    if (start->online)
        journal_->beginOnline(std::move(start->log));
    else if (start->replay)
        journal_->beginReplay(std::move(start->log));
    else
        journal_->beginLive(std::move(start->log));
}

void MatchLogger::SkipTurn() {
    if (!journal_ || !journal_->replaying() || Time::timeScale() <= 0) return;
    // The distance in frames: at tick 440 with the next turn at 500, 60 frames are run.
    Time::runAhead(static_cast<int>(journal_->nextTurnTick() - journal_->tick()));
}

void MatchLogger::earlyUpdate() {
    // A frame without game time is not a tick, so a paused match neither counts nor applies
    // events.
    if (!journal_ || Time::deltaTime() <= 0) return;
    // The tick advances first, so the events fetched next belong to the frame now starting.
    journal_->advance();
    for (const MatchLog::Event& e : journal_->dueNow()) apply(e);
}

void MatchLogger::apply(const MatchLog::Event& e) {
    // For this kind of event `disc` carries the formation's index, not a disc.
    if (e.kind == MatchLog::Kind::Formation) {
        journal_->record(e);
        Prefs::setInt(e.side == 1 ? keys::PlayerFormation : keys::Player2Formation, e.disc);
        return;
    }
    auto side = GameObject::findGameObjectsWithTag(tagOfSide(e.side));
    // An index beyond the side's discs and a disc without a playerController both end as null,
    // which is logged and skipped.
    playerController* disc =
        e.disc < side.size() ? side[e.disc]->getComponent<playerController>() : nullptr;
    if (!disc) {
        Debug::logError("The match log flicks disc " + std::to_string(e.disc) + " of side " +
                        std::to_string(e.side) + ", which this match does not have");
        return;
    }
    disc->flickAsLogged(e);
}

void MatchLogger::onDestroy() {
    if (sandboxed_) Prefs::endSandbox();
}

}  // namespace game
