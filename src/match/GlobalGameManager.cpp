#include "match/GlobalGameManager.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Renderers.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "match/playerController.h"
#include "modes/PenaltyController.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "shell/Sounds.h"
#include "shell/Timing.h"
#include "teams/FormationManager.h"
#include "teams/OpponentAI.h"
#include "teams/PlayerAI.h"
#include "teams/TeamsManager.h"

namespace game {

using namespace engine;

namespace {
bool storeSays(const char* key) {
    return Prefs::getInt(key, 0) == 1;
}

template <class T>
const T* pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(Random::range(0, static_cast<int>(list.size())))];
}

void setTrail(GameObject* ball, bool on) {
    if (!ball) return;
    if (auto* trail = ball->getComponent<TrailRenderer>()) trail->setEnabled(on);
}

void stopBall(GameObject* ball, Vec3 at) {
    if (!ball) return;
    setTrail(ball, false);
    if (auto* rb = ball->getComponent<Rigidbody>()) {
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
    ball->transform().setPosition(at);
}
}  // namespace

GlobalGameManager* GlobalGameManager::find() {
    GameObject* holder = GameObject::findWithTag(tags::GameController);
    return holder ? holder->getComponent<GlobalGameManager>() : nullptr;
}

void GlobalGameManager::awake() {
    source_ = gameObject().getComponent<AudioSource>();
    // Adverts are not part of the match yet: the normal framing applies.
    settonormalcamerapos();
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->switchTrack(3, 0.25f);

    goalHappened = shootHappened = gameIsFinished = false;
    playerGoals = opponentGoals = 0;
    playerPasses = playerShoots = playerShootToGate = 0;
    opponentPasses = opponentShoots = opponentShootToGate = 0;
    round = 1;
    seconds = minutes = 0;
    canPlayCrowdChants = true;
    settled_ = false;

    if (storeSays(keys::IsLeague)) {
        Debug::log("This is a single-player league game...");
        leaguePrize = Prefs::getInt(keys::LeaguePrize, 0);
        leagueDuration = Prefs::getInt(keys::LeagueDuration, 0);
    }
    isPenaltyKick = storeSays(keys::IsPenalty) || Scenes::activeName() == scenes::Penalty;
    setDestinationForPenaltyMode();

    p1ShootTime =
        baseShootTime + TeamsManager::getTeamSettings(Prefs::getInt(keys::PlayerFlag, 0)).y;
    p2ShootTime =
        baseShootTime + TeamsManager::getTeamSettings(Prefs::getInt(keys::Player2Flag, 0)).y;
    Debug::log("P1 shoot time: " + formatNumber(p1ShootTime) +
               " // P2 shoot time: " + formatNumber(p2ShootTime));

    if (gameStatusPlane) gameStatusPlane->setActive(false);
    if (continueTournamentBtn) continueTournamentBtn->setActive(false);

    switch (Prefs::getInt(keys::GameTime, 0)) {
        case 2:
            gameTimer = 480;
            break;
        case 1:
            gameTimer = 300;
            break;
        case 0:
            gameTimer = 180;
            break;
        default:
            break;
    }
    if (storeSays(keys::IsLeague)) gameTimer = static_cast<float>(leagueDuration);

    if (!isPenaltyKick) {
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

    gameMode = Prefs::hasKey(keys::GameMode) ? Prefs::getInt(keys::GameMode, 0) : 0;
    playerAIController = GameObject::findWithTag(tags::playerAI);
    opponentAIController = GameObject::findWithTag(tags::opponentAI);
    ball = GameObject::findWithTag(tags::ball);
    ballStartingPosition = {0, -0.81f, -0.7f};

    if (storeSays(keys::IsCrazyMode)) {
        Debug::log("This is a CrazyMode game!");
        timeStepToAdvanceRound = 1;
    } else {
        timeStepToAdvanceRound = 3;
    }
    manageGameModes();
    PlayerProfile();
}

void GlobalGameManager::start() {
    startSequence(startSequence_());
}

Sequence GlobalGameManager::startSequence_() {
    roundTurnManager();
    co_await Wait::seconds(1.5f);
    playSfx(startWistle);
}

void GlobalGameManager::update() {
    if (!gameIsFinished) {
        manageGameStatus();
        if (!isPenaltyKick) updateTimeBars();
    }
    if (canPlayCrowdChants) startSequence(playCrowdChants());
}

void GlobalGameManager::settonormalcamerapos() {
    if (storeSays(keys::IsPenalty))
        setCamera(13.5f, {0, 0.24f, -30});
    else
        setCamera(11, {0, 0, -30});
}

void GlobalGameManager::settoadscamerapos() {
    if (storeSays(keys::IsPenalty))
        setCamera(16.5f, {-4.3f, -2.1f, -30});
    else
        setCamera(13.8f, {0, -1.96f, -30});
}

void GlobalGameManager::setCamera(float size, Vec3 position) {
    if (!Maincamera) return;
    Maincamera->orthographicSize = size;
    Maincamera->transform().setPosition(position);
}

void GlobalGameManager::manageGameModes() {
    if (gameMode == 1) {
        for (GameObject* o : GameObject::findGameObjectsWithTag(tags::Opponent))
            o->setActive(false);
        if (GameObject* ai = GameObject::findWithTag(tags::opponentAI)) ai->setActive(false);
    } else if (gameMode == 0) {
        for (GameObject* o : GameObject::findGameObjectsWithTag(tags::Player_2))
            o->setActive(false);
        if (!isPenaltyKick && p2FormationButton) p2FormationButton->setActive(false);
    }
}

TextureRef GlobalGameManager::avatarAt(int index, const char* key) const {
    if (playerAvatars.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(playerAvatars.size())) {
        Debug::logError(std::string("The saved \"") + key + "\" " + std::to_string(index) +
                        " names no avatar; avatar 0 is shown");
        index = 0;
    }
    return playerAvatars[static_cast<size_t>(index)];
}

void GlobalGameManager::PlayerProfile() {
    if (playerName) playerName->text = Prefs::getString(keys::ProfileName, "Player");
    if (playerAvatar)
        playerAvatar->sprite =
            avatarAt(Prefs::getInt(keys::ProfileAvatarIndex, 0), keys::ProfileAvatarIndex);
    if (aiAvatar)
        aiAvatar->sprite = avatarAt(Prefs::getInt(keys::aiAvatarIndex, 0), keys::aiAvatarIndex);
    if (aiName) aiName->text = Prefs::getString(keys::aiName, "David");
}

void GlobalGameManager::roundTurnManager() {
    if (gameIsFinished || goalHappened) return;
    shootHappened = false;
    if (!isPenaltyKick) {
        fillTimeBar(1);
        fillTimeBar(2);
    }
    bool side1 = round % 2 == 1;
    playersTurn = side1;
    opponentsTurn = !side1;
    playerController::canShoot = side1;
    OpponentAI::opponentCanShoot = !side1;
    if (gameMode == 1) playerController::canShoot = true;
    if (storeSays(keys::IsCrazyMode))
        playersTurn = opponentsTurn = playerController::canShoot = OpponentAI::opponentCanShoot =
            true;
}

void GlobalGameManager::setNewRound(int _ID) {
    if (_ID == 2)
        round = 1;
    else if (_ID == 1)
        round = 2;
    roundTurnManager();
}

void GlobalGameManager::updateTimeBars() {
    if (gameIsFinished || goalHappened || shootHappened) return;
    if (p1TimeBarCurrentScale <= 0) {
        p1TimeBarCurrentScale = 0;
        PushUIFill(1, 0);
        setNewRound(1);
        return;
    }
    if (p2TimeBarCurrentScale <= 0) {
        p2TimeBarCurrentScale = 0;
        PushUIFill(2, 0);
        setNewRound(2);
        return;
    }
    auto drain = [&](float& current, float init, float shootTime, GameObject* bar, int id,
                     GameObject* other, int otherId) {
        current -= Time::deltaTime() / shootTime;
        if (bar) {
            Vec3 s = bar->transform().localScale();
            bar->transform().setLocalScale({current, s.y, s.z});
        }
        PushUIFill(id, SafeFrac(current, init));
        if (other) other->transform().setLocalScale({1, 1, 1});
        PushUIFill(otherId, 1);
    };
    if (playersTurn)
        drain(p1TimeBarCurrentScale, p1TimeBarInitScale, p1ShootTime, p1TimeBar, 1, p2TimeBar, 2);
    else
        drain(p2TimeBarCurrentScale, p2TimeBarInitScale, p2ShootTime, p2TimeBar, 2, p1TimeBar, 1);
}

void GlobalGameManager::fillTimeBar(int _ID) {
    bool one = _ID == 1;
    (one ? p1TimeBarCurrentScale : p2TimeBarCurrentScale) =
        one ? p1TimeBarInitScale : p2TimeBarInitScale;
    if (GameObject* bar = one ? p1TimeBar : p2TimeBar) bar->transform().setLocalScale({1, 1, 1});
    PushUIFill(one ? 1 : 2, 1);
}

void GlobalGameManager::PushUIFill(int id, float amount) {
    if (!useUIFillBars) return;
    if (Image* fill = id == 1 ? p1TimeUIFill : p2TimeUIFill)
        fill->fillAmount = Mathf::clamp01(amount);
}

float GlobalGameManager::SafeFrac(float current, float initial) {
    if (initial <= 0.0001f || current / initial < 0) return 0;
    return std::min(current / initial, 1.0f);
}

void GlobalGameManager::manageGameStatus() {
    auto r = static_cast<int>(std::ceil(gameTimer - Time::timeSinceLevelLoad()));
    seconds = r % 60;
    minutes = r / 60;
    if (isPenaltyKick) {
        seconds = 0;
        minutes = 90;
    } else if (minutes == 0 && seconds == 0) {
        gameIsFinished = true;
        manageGameFinishState();
    }
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02d : %02d", minutes, seconds);
    remainingTime = clock;
    if (timeText) timeText->text = remainingTime;
    if (playerGoalsText) playerGoalsText->text = std::to_string(playerGoals);
    if (opponentGoalsText) opponentGoalsText->text = std::to_string(opponentGoals);
}

void GlobalGameManager::playSfx(const ClipRef& _clip) {
    playOnSource(source_, _clip);
}

Sequence GlobalGameManager::playCrowdChants() {
    if (!canPlayCrowdChants) co_return;
    canPlayCrowdChants = false;
    if (const ClipRef* chant = pick(crowdChants); chant && source_) source_->playOneShot(*chant, 1);
    co_await Wait::seconds(static_cast<float>(Random::range(15, 35)));
    canPlayCrowdChants = true;
}

Sequence GlobalGameManager::managePostShoot(std::string _shootBy) {
    GlobalGameManager* director = this;
    shootHappened = true;
    float t = 0;
    while (stillBelow(t, timeStepToAdvanceRound)) {
        t += Time::deltaTime();
        if (goalHappened) co_return;
        co_await Wait::frame();
    }
    if (_shootBy == tags::Player)
        round = 2;
    else if (_shootBy == tags::Player_2 || _shootBy == tags::Opponent)
        round = 1;
    if (isPenaltyKick) {
        if (auto* penalty = gameObject().getComponent<PenaltyController>())
            startSequence(penalty->updateResultArray(_shootBy, 0));
        director->setDestinationForPenaltyMode();
        if (auto* ai = director->playerAIController
                           ? director->playerAIController->getComponent<PlayerAI>()
                           : nullptr)
            director->startSequence(ai->goToPosition(PlayerAI::playerTeam, playerDestination, 1));
        if (gameMode != 1)
            if (auto* cpu = director->opponentAIController
                                ? director->opponentAIController->getComponent<OpponentAI>()
                                : nullptr)
                director->startSequence(cpu->goToPosition(OpponentAI::myTeam, AIDestination, 1));
        stopBall(director->ball, penaltyKickBallPosition);
    }
    co_await Wait::seconds(0.5f);
    if (isPenaltyKick) setTrail(director->ball, true);
    director->roundTurnManager();
}

Sequence GlobalGameManager::slideBanner(GameObject& banner, float fromX, float toX) {
    float t = 0;
    do {
        t += Time::deltaTime() * 2;
        float e = smooth(t);
        banner.transform().setPosition({fromX + (toX - fromX) * e, 0, -2});
        co_await Wait::frame();
    } while (stillBelow(t, 1));
}

Sequence GlobalGameManager::managePostGoal(std::string _goalBy) {
    GlobalGameManager* director = this;
    if (goalHappened) co_return;
    goalHappened = true;
    shootHappened = false;
    if (_goalBy == tags::Player) {
        ++playerGoals;
        round = 2;
    } else if (_goalBy == tags::Opponent) {
        ++opponentGoals;
        round = 1;
    }
    if (const ClipRef* cheer = pick(director->goalSfx)) director->playSfx(*cheer);
    if (const ClipRef* crowd = pick(director->goalHappenedSfx); crowd && director->source_)
        director->source_->playOneShot(*crowd, 1);

    if (director->goalPlane) {
        GameObject& banner =
            GameObject::instantiate(*director->goalPlane, {50, 0, -2}, Quat::euler(0, 180, 0));
        banner.setActive(true);
        co_await slideBanner(banner, 50, 0);
        co_await Wait::seconds(0.75f);
        co_await slideBanner(banner, 0, -50);
        GameObject::destroy(banner, 1.5f);
    } else {
        co_await Wait::seconds(1.75f);
    }

    auto* ai = director->playerAIController ? director->playerAIController->getComponent<PlayerAI>()
                                            : nullptr;
    auto* cpu = director->opponentAIController
                    ? director->opponentAIController->getComponent<OpponentAI>()
                    : nullptr;
    if (isPenaltyKick) {
        director->setDestinationForPenaltyMode();
        if (auto* penalty = gameObject().getComponent<PenaltyController>())
            startSequence(penalty->updateResultArray(_goalBy, 1));
    }
    if (ai) {
        if (isPenaltyKick)
            director->startSequence(ai->goToPosition(PlayerAI::playerTeam, playerDestination, 1));
        else
            director->startSequence(ai->changeFormation(
                PlayerAI::playerTeam, Prefs::getInt(keys::PlayerFormation, 0), 0.6f, 1));
    }
    if (gameMode == 1) {
        if (ai)
            director->startSequence(ai->changeFormation(
                PlayerAI::player2Team, Prefs::getInt(keys::Player2Formation, 0), 0.6f, -1));
    } else if (cpu) {
        if (isPenaltyKick)
            director->startSequence(cpu->goToPosition(OpponentAI::myTeam, AIDestination, 1));
        else
            director->startSequence(
                cpu->changeFormation(Random::range(0, FormationManager::formations), 0.6f));
    }
    stopBall(director->ball,
             isPenaltyKick ? penaltyKickBallPosition : director->ballStartingPosition);

    co_await Wait::seconds(1);
    setTrail(director->ball, true);
    co_await Wait::seconds(2);

    if (playerGoals > goalLimit || opponentGoals > goalLimit) {
        gameIsFinished = true;
        director->manageGameFinishState();
        co_return;
    }
    goalHappened = false;
    director->roundTurnManager();
    // A match the clock ended meanwhile gets no kick-off whistle.
    if (!gameIsFinished) director->playSfx(director->startWistle);
}

Sequence GlobalGameManager::EnableCrazyMoveForAI(float _delay) {
    co_await Wait::seconds(_delay);
    OpponentAI::canPerformCrazyMove = true;
    Debug::log("The CPU may make a crazy move again at " +
               formatNumber(Time::timeSinceLevelLoad()) + " s");
}

void GlobalGameManager::manageGameFinishState() {
    if (settled_) return;
    settled_ = true;
    playSfx(finishWistle);
    Debug::log("GAME IS FINISHED.");
    if (gameStatusPlane) gameStatusPlane->setActive(true);
    if (gameMode == 0)
        settleAgainstCpu();
    else if (gameMode == 1)
        settleTwoPlayers();
}

void GlobalGameManager::showResult(int picture, const ClipRef& clip) {
    if (statusTextureObject && picture < static_cast<int>(statusModes.size()))
        statusTextureObject->sprite = statusModes[static_cast<size_t>(picture)];
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playEffect(clip);
}

void GlobalGameManager::tournamentStep(int result) {
    if (!storeSays(keys::IsTournament)) return;
    Prefs::setInt(keys::TorunamentMatchResult, result);
    addToSavedCount(keys::TorunamentLevel, 1);
    if (continueTournamentBtn) continueTournamentBtn->setActive(true);
}

void GlobalGameManager::settleAgainstCpu() {
    if (playerGoals > goalLimit || playerGoals > opponentGoals) {
        Debug::log("Player 1 is the winner!!");
        showResult(0, WinClip);
        addToSavedCount(keys::PlayerWins, 1);
        tournamentStep(1);
        if (storeSays(keys::IsLeague)) {
            Debug::log("LeaguePrize: " + std::to_string(leaguePrize));
            addToSavedCount(keys::PlayerMoney, leaguePrize);
        } else {
            addToSavedCount(keys::PlayerMoney, 100);
        }
    } else if (opponentGoals > goalLimit || opponentGoals > playerGoals) {
        Debug::log("CPU is the winner!!");
        showResult(1, FailedClip);
        tournamentStep(0);
    } else {
        Debug::log("(Single Player) We have a Draw!");
        showResult(4, FailedClip);
        tournamentStep(0);
    }
}

void GlobalGameManager::settleTwoPlayers() {
    if (playerGoals > opponentGoals) {
        Debug::log("Player 1 is the winner!!");
        showResult(2, WinClip);
    } else if (playerGoals == opponentGoals) {
        Debug::log("(Two-Player) We have a Draw!");
        showResult(4, FailedClip);
    } else {
        Debug::log("Player 2 is the winner!!");
        showResult(3, WinClip);
    }
}

void GlobalGameManager::setDestinationForPenaltyMode() {
    bool side1Kicks = round % 2 == 1;
    playerDestination = side1Kicks ? penaltyKickStartPosition : penaltyKickGKPosition;
    AIDestination = side1Kicks ? penaltyKickGKPosition : penaltyKickStartPosition;
    auto text = [](Vec3 v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
        return std::string(buf);
    };
    Debug::log("playerDestination: " + text(playerDestination) +
               " - & AIDestination: " + text(AIDestination));
}

void GlobalGameManager::publishState(PublishedState& s) const {
    s.set("round", round);
    s.set("playersTurn", playersTurn);
    s.set("opponentsTurn", opponentsTurn);
    s.set("canShoot", playerController::canShoot);
    s.set("opponentCanShoot", OpponentAI::opponentCanShoot);
    s.set("shootHappened", shootHappened);
    s.set("goalHappened", goalHappened);
    s.set("gameIsFinished", gameIsFinished);
    s.set("gameMode", gameMode);
    s.set("isPenaltyKick", isPenaltyKick);
    s.set("playerGoals", playerGoals);
    s.set("opponentGoals", opponentGoals);
    s.set("playerPasses", playerPasses);
    s.set("playerShoots", playerShoots);
    s.set("playerShootToGate", playerShootToGate);
    s.set("opponentPasses", opponentPasses);
    s.set("opponentShoots", opponentShoots);
    s.set("opponentShootToGate", opponentShootToGate);
    s.set("gameTimer", gameTimer);
    s.set("remainingTime", remainingTime);
    s.set("p1ShootTime", p1ShootTime);
    s.set("p2ShootTime", p2ShootTime);
    s.set("p1TimeBarInitScale", p1TimeBarInitScale);
    s.set("p2TimeBarInitScale", p2TimeBarInitScale);
    s.set("p1TimeBarCurrentScale", p1TimeBarCurrentScale);
    s.set("p2TimeBarCurrentScale", p2TimeBarCurrentScale);
    s.set("timeStepToAdvanceRound", timeStepToAdvanceRound);
}

}  // namespace game
