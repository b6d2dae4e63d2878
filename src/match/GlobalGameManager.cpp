// The director's load-time set-up, its per-frame entry, sounds, framing and names. The turns
// and the clock, the aftermaths and the settlement live in the files beside this one.
#include "match/GlobalGameManager.h"

#include <cstdio>

#include "ads/AdsManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "shell/MatchMode.h"
#include "shell/MatchModes.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "shell/Sounds.h"
#include "teams/OpponentAI.h"
#include "teams/TeamsManager.h"

namespace game {

using namespace engine;

// Sets the scene up in an order that matters: the match state is reset first, then the mode, turn
// times, length and bars are written into it, and the units and names come last because they
// depend on the game mode. Whether the match is a shoot-out is asked of isShootOut() for the
// camera, since `match.isPenaltyKick` is not set until later.
void GlobalGameManager::awake() {
    source_ = gameObject().getComponent<AudioSource>();
    // The large banner takes the bottom of the screen: the camera frames the pitch above it.
    AdsManager* ads = AdsManager::Instance;
    // The small banner goes whether or not the large one is ready. Without an ads manager or a
    // ready banner, the normal framing is used and no room is left at the bottom.
    if (ads) ads->HideBanner();
    if (ads && ads->IsLargeBannerReady()) {
        settoadscamerapos();
        ads->ShowLargeBanner();
    } else {
        settonormalcamerapos();
    }
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->switchTrack(3, 0.25f);

    // Replaces the whole match, so each write to `match` has to come after this; anything set
    // earlier would be lost.
    resetMatchState();
    seconds = minutes = 0;
    canPlayCrowdChants = true;
    settled_ = resultIsFinal_ = false;

    const MatchMode& mode = MatchMode::current();
    if (mode.league()) {
        Debug::log("This is a single-player league game...");
        leaguePrize = Prefs::getInt(keys::LeaguePrize, 0);
        leagueDuration = Prefs::getInt(keys::LeagueDuration, 0);
    }
    match.isPenaltyKick = isShootOut();
    // Needs the round set to 1 by the reset, which makes side 1 the first to kick.
    setDestinationForPenaltyMode();

    // The chosen team's `y` setting is added to the base time, so with a base of 10 and a `y` of 2
    // the side would have 12.
    p1ShootTime =
        match.baseShootTime + TeamsManager::getTeamSettings(Prefs::getInt(keys::PlayerFlag, 0)).y;
    p2ShootTime =
        match.baseShootTime + TeamsManager::getTeamSettings(Prefs::getInt(keys::Player2Flag, 0)).y;
    Debug::log("P1 shoot time: " + formatNumber(p1ShootTime) +
               " // P2 shoot time: " + formatNumber(p2ShootTime));

    if (gameStatusPlane) gameStatusPlane->setActive(false);
    if (continueTournamentBtn) continueTournamentBtn->setActive(false);

    // A league sets its own length.
    match.gameTimer = mode.league() ? leagueLength(leagueDuration)
                                    : matchLength(Prefs::getInt(keys::GameTime, 0));

    // A shoot-out has no time bars: they are left alone here, and update() does not refresh them.
    if (!match.isPenaltyKick) {
        // The widths are read before the loop below sets the bars' scale to 1; read after it, they
        // would always come out as 1. A missing bar also counts as 1.
        p1TimeBarInitScale = p1TimeBar ? p1TimeBar->transform().localScale().x : 1;
        p2TimeBarInitScale = p2TimeBar ? p2TimeBar->transform().localScale().x : 1;
        p1TimeBarCurrentScale = p1TimeBarInitScale;
        p2TimeBarCurrentScale = p2TimeBarInitScale;
        for (GameObject* bar : {p1TimeBar, p2TimeBar})
            if (bar) bar->transform().setLocalScale({1, 1, 1});
        if (useUIFillBars)
            for (Image* fill : {p1TimeUIFill, p2TimeUIFill})
                if (fill) fill->fillAmount = 1;
    }

    // Must be set before manageGameModes() and PlayerProfile(), which both choose by it.
    match.gameMode = mode.gameMode();
    // Looked up before manageGameModes(), which switches the opponent's AI object off in game mode
    // 1.
    playerAIController = GameObject::findWithTag(tags::playerAI);
    opponentAIController = GameObject::findWithTag(tags::opponentAI);
    ball = GameObject::findWithTag(tags::ball);
    ballStartingPosition = {0, -0.81f, -0.7f};

    if (mode.crazy()) Debug::log("This is a CrazyMode game!");
    const ModeRow* row = rowOf(mode);
    // A mode without a row in the table gets the ordinary wait.
    match.timeStepToAdvanceRound =
        row && row->pace == TurnPace::Quick ? rules::crazyShotWait : rules::shotWait;
    manageGameModes();
    PlayerProfile();
}

void GlobalGameManager::resetMatchState() {
    match = Match{};
    match.round = 1;
}

// `index` counts from 0 into the table of lengths, and a negative or too large one plays the
// first. A missing "GameTime" is read as 0 by awake() and so gives that same length without an
// error.
float GlobalGameManager::matchLength(int index) {
    if (index >= 0 && index < static_cast<int>(rules::matchLengths.size()))
        return rules::matchLengths[static_cast<size_t>(index)];
    // A damaged store or a later version: a match that ended on its first frame would be worse.
    Debug::logErrorOncePerScene("The saved \"GameTime\" " + std::to_string(index) +
                                " names no match length; the " +
                                formatNumber(rules::matchLengths[0]) + "-second match plays");
    return rules::matchLengths[0];
}

// Takes seconds, not an index, with both limits included. A league whose duration was never saved
// reaches this as 0, which is reported and replaced by the first ordinary length.
float GlobalGameManager::leagueLength(int seconds) {
    if (seconds >= rules::shortestLeagueMatch && seconds <= rules::longestLeagueMatch)
        return static_cast<float>(seconds);
    Debug::logErrorOncePerScene("The saved \"LeagueDuration\" " + std::to_string(seconds) +
                                " is not 1 second to 24 hours; the " +
                                formatNumber(rules::matchLengths[0]) + "-second match plays");
    return rules::matchLengths[0];
}

void GlobalGameManager::start() {
    startSequence(startSequence_());
}

Sequence GlobalGameManager::startSequence_() {
    // The first turn is set up before the wait, so it does not depend on the whistle having
    // sounded.
    roundTurnManager();
    co_await Wait::seconds(rules::startWhistleDelay);
    playSfx(startWistle);
}

void GlobalGameManager::update() {
    // Practice runs without the clock, the end of the match and the bars. The chants below stand
    // outside this test and go on in practice and after the final whistle.
    if (!match.gameIsFinished && !practice) {
        manageGameStatus();
        if (!match.isPenaltyKick) updateTimeBars();
    }
    if (canPlayCrowdChants) startSequence(playCrowdChants());
}

void GlobalGameManager::playSfx(const ClipRef& _clip) {
    playOnSource(source_, _clip);
}

Sequence GlobalGameManager::playCrowdChants() {
    // update() starts this whenever the flag is up; lowering it here, before the wait, keeps one
    // chant cycle at a time. The wait runs even if there was no clip or source to play, so an
    // empty list is not tried again every frame.
    if (!canPlayCrowdChants) co_return;
    canPlayCrowdChants = false;
    if (const ClipRef* chant = Random::pick(crowdChants); chant && source_)
        source_->playOneShot(*chant, 1);
    co_await Wait::seconds(static_cast<float>(Random::range(15, 35)));
    canPlayCrowdChants = true;
}

// Either sign is enough: the mode's goal rule, or simply being in the penalty scene.
bool GlobalGameManager::isShootOut() {
    const ModeRow* row = rowOf(MatchMode::current());
    return (row && row->goals == GoalRule::ShootOut) || Scenes::activeName() == scenes::Penalty;
}

// Both framings follow the match being a shoot-out, by its key or by its scene.
void GlobalGameManager::settonormalcamerapos() {
    if (isShootOut())
        setCamera(13.5f, {0, 0.24f, -30});
    else
        setCamera(11, {0, 0, -30});
}

void GlobalGameManager::settoadscamerapos() {
    if (isShootOut())
        setCamera(16.5f, {-4.3f, -2.1f, -30});
    else
        setCamera(13.8f, {0, -1.96f, -30});
}

// Sets size and position together, as each framing is a pair of the two; without a camera it does
// nothing.
void GlobalGameManager::setCamera(float size, Vec3 position) {
    if (!Maincamera) return;
    Maincamera->orthographicSize = size;
    Maincamera->transform().setPosition(position);
}

// Both sides' possible units are in the scene, and this switches off those the mode does not use.
// Mode 1 has a human side 2, so the CPU's units and its AI go; mode 0 is against the CPU, so the
// second human's units go. Practice takes the CPU's units away on top of whatever the mode does.
void GlobalGameManager::manageGameModes() {
    if (practice)
        for (GameObject* o : GameObject::findGameObjectsWithTag(tags::Opponent))
            o->setActive(false);
    if (match.gameMode == 1) {
        for (GameObject* o : GameObject::findGameObjectsWithTag(tags::Opponent))
            o->setActive(false);
        if (GameObject* ai = GameObject::findWithTag(tags::opponentAI)) ai->setActive(false);
    } else if (match.gameMode == 0) {
        for (GameObject* o : GameObject::findGameObjectsWithTag(tags::Player_2))
            o->setActive(false);
        if (!match.isPenaltyKick && p2FormationButton) p2FormationButton->setActive(false);
    }
}

// An empty list gives no picture at all; an index outside the list is logged and shows avatar 0.
// `key` serves the message alone.
TextureRef GlobalGameManager::avatarAt(int index, const char* key) const {
    if (playerAvatars.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(playerAvatars.size())) {
        Debug::logError(std::string("The saved \"") + key + "\" " + std::to_string(index) +
                        " names no avatar; avatar 0 is shown");
        index = 0;
    }
    return playerAvatars[static_cast<size_t>(index)];
}

// A label that is not set is skipped, and a team number outside `teamNames` leaves the label
// blank. With nothing saved, side 1 is team 0 and side 2 is team 1, so the two names differ.
void GlobalGameManager::showTeamNames() {
    auto show = [this](Text* label, const char* key, int missing) {
        int team = Prefs::getInt(key, missing);
        // A bad id is reported where the side's flag is chosen; here it names no team.
        bool known = team >= 0 && team < static_cast<int>(teamNames.size());
        if (label) label->text = known ? teamNames[static_cast<size_t>(team)] : "";
    };
    show(playerTeamName, keys::PlayerFlag, 0);
    show(aiTeamName, match.gameMode == 1 ? keys::Player2Flag : keys::OpponentFlag, 1);
}

void GlobalGameManager::PlayerProfile() {
    showTeamNames();
    if (playerName) playerName->text = Prefs::getString(keys::ProfileName, "Player");
    int face = Prefs::getInt(keys::ProfileAvatarIndex, 0);
    if (playerAvatar) playerAvatar->sprite = avatarAt(face, keys::ProfileAvatarIndex);
    if (match.gameMode == 1) {
        // A human side 2, not the CPU last drawn for a league: "Player 2", with a face of its
        // own beside side 1's.
        if (aiName) aiName->text = "Player 2";
        if (aiAvatar && !playerAvatars.empty()) {
            int count = static_cast<int>(playerAvatars.size());
            // Falls back to 0 just as avatarAt() does, so the next face is counted from the one
            // side 1 really shows. With five avatars, face 4 gives side 2 face 0, and a damaged 9
            // gives it face 1; with a single avatar both sides share it.
            int own = face >= 0 && face < count ? face : 0;
            aiAvatar->sprite = playerAvatars[static_cast<size_t>((own + 1) % count)];
        }
        return;
    }
    if (aiAvatar)
        aiAvatar->sprite = avatarAt(Prefs::getInt(keys::aiAvatarIndex, 0), keys::aiAvatarIndex);
    if (aiName) aiName->text = Prefs::getString(keys::aiName, "David");
}

// Odd rounds have side 1 kicking and side 2 in goal, even rounds the reverse, so `match.round`
// must be up to date before each call.
void GlobalGameManager::setDestinationForPenaltyMode() {
    bool side1Kicks = match.round % 2 == 1;
    match.playerDestination =
        side1Kicks ? match.penaltyKickStartPosition : match.penaltyKickGKPosition;
    match.AIDestination = side1Kicks ? match.penaltyKickGKPosition : match.penaltyKickStartPosition;
    Debug::log("playerDestination: " + formatVector(match.playerDestination) +
               " - & AIDestination: " + formatVector(match.AIDestination));
}

// Copies out the state without changing any of it. The turns, goals and counts come from `match`,
// while the remaining time, shoot times and bar scales are this component's own fields; in a
// shoot-out awake() does not set the bar scales. The strings are the names readers look values up
// by, so they have to stay as they are even if a field is renamed.
void GlobalGameManager::publishState(PublishedState& s) const {
    s.set("round", match.round);
    s.set("playersTurn", match.playersTurn);
    s.set("opponentsTurn", match.opponentsTurn);
    s.set("canShoot", match.canShoot);
    s.set("opponentCanShoot", match.opponentCanShoot);
    s.set("shootHappened", match.shootHappened);
    s.set("goalHappened", match.goalHappened);
    s.set("gameIsFinished", match.gameIsFinished);
    s.set("gameMode", match.gameMode);
    s.set("isPenaltyKick", match.isPenaltyKick);
    s.set("playerGoals", match.playerGoals);
    s.set("opponentGoals", match.opponentGoals);
    s.set("playerPasses", match.playerPasses);
    s.set("playerShoots", match.playerShoots);
    s.set("playerShootToGate", match.playerShootToGate);
    s.set("opponentPasses", match.opponentPasses);
    s.set("opponentShoots", match.opponentShoots);
    s.set("opponentShootToGate", match.opponentShootToGate);
    s.set("gameTimer", match.gameTimer);
    s.set("remainingTime", remainingTime);
    s.set("p1ShootTime", p1ShootTime);
    s.set("p2ShootTime", p2ShootTime);
    s.set("p1TimeBarInitScale", p1TimeBarInitScale);
    s.set("p2TimeBarInitScale", p2TimeBarInitScale);
    s.set("p1TimeBarCurrentScale", p1TimeBarCurrentScale);
    s.set("p2TimeBarCurrentScale", p2TimeBarCurrentScale);
    s.set("timeStepToAdvanceRound", match.timeStepToAdvanceRound);
}

}  // namespace game
