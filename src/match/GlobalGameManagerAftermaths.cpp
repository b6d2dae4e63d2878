// What follows a flick and a goal: the director's shot and goal aftermaths, and the re-arm
// of the CPU's crazy-mode shot.
#include <algorithm>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Renderers.h"
#include "engine/Time.h"
#include "match/BallManager.h"
#include "match/GlobalGameManager.h"
#include "modes/PenaltyController.h"
#include "shell/PlaySettings.h"
#include "shell/SavedKeys.h"
#include "shell/Timing.h"
#include "teams/FormationManager.h"
#include "teams/OpponentAI.h"
#include "teams/PlayerAI.h"

namespace game {

using namespace engine;

namespace {
void setTrail(GameObject* ball, bool on) {
    if (auto* trail = componentOf<TrailRenderer>(ball)) trail->setEnabled(on);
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

Sequence GlobalGameManager::managePostShoot(std::string _shootBy) {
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
        setDestinationForPenaltyMode();
        if (auto* ai = componentOf<PlayerAI>(playerAIController))
            startSequence(ai->goToPosition(PlayerAI::playerTeam, playerDestination, 1));
        if (gameMode != 1)
            if (auto* cpu = componentOf<OpponentAI>(opponentAIController))
                startSequence(cpu->goToPosition(OpponentAI::myTeam, AIDestination, 1));
        stopBall(ball, penaltyKickBallPosition);
    }
    co_await Wait::seconds(rules::handoverPause);
    if (isPenaltyKick) setTrail(ball, true);
    roundTurnManager();
}

Sequence GlobalGameManager::slideBanner(GameObject& banner, float fromX, float toX) {
    float t = 0;
    do {
        t += Time::deltaTime() * 2;
        // With motion reduced the banner stands where the slide ends, for as long.
        float e = motionReduced() ? 1.0f : smooth(t);
        banner.transform().setPosition({fromX + (toX - fromX) * e, 0, -2});
        co_await Wait::frame();
    } while (stillBelow(t, 1));
}

Sequence GlobalGameManager::managePostGoal(std::string _goalBy) {
    // One goal at a time, and none once the whistle has gone: the result stands as shown.
    if (goalHappened || gameIsFinished) co_return;
    goalHappened = true;
    shootHappened = false;
    buzz(Buzz::Goal);
    if (_goalBy == tags::Player) {
        ++playerGoals;
        round = 2;
        auto* struck = componentOf<BallManager>(ball);
        if (struck && struck->side1TouchedLast && struck->side1LastTouchX < 0)
            ++playerGoalsFromOwnHalf;
    } else if (_goalBy == tags::Opponent) {
        ++opponentGoals;
        round = 1;
        playerLargestDeficit = std::max(playerLargestDeficit, opponentGoals - playerGoals);
    }
    if (auto* struck = componentOf<BallManager>(ball)) struck->side1TouchedLast = false;
    if (const ClipRef* cheer = Random::pick(goalSfx)) playSfx(*cheer);
    if (const ClipRef* crowd = Random::pick(goalHappenedSfx); crowd && source_)
        source_->playOneShot(*crowd, 1);

    if (goalPlane) {
        GameObject& banner =
            GameObject::instantiate(*goalPlane, {50, 0, -2}, Quat::euler(0, 180, 0));
        banner.setActive(true);
        co_await slideBanner(banner, 50, 0);
        co_await Wait::seconds(rules::goalBannerStands);
        co_await slideBanner(banner, 0, -50);
        GameObject::destroy(banner, rules::goalBannerStays);
    } else {
        co_await Wait::seconds(rules::goalWithoutBanner);
    }

    resetAfterGoal(_goalBy);
    co_await Wait::seconds(rules::trailAfterReset);
    setTrail(ball, true);
    co_await Wait::seconds(rules::kickOffAfterTrail);

    if (playerGoals > goalLimit || opponentGoals > goalLimit) {
        gameIsFinished = true;
        manageGameFinishState();
        co_return;
    }
    goalHappened = false;
    roundTurnManager();
    // A match the clock ended meanwhile gets no kick-off whistle.
    if (!gameIsFinished) playSfx(startWistle);
}

void GlobalGameManager::resetAfterGoal(const std::string& goalBy) {
    auto* ai = componentOf<PlayerAI>(playerAIController);
    auto* cpu = componentOf<OpponentAI>(opponentAIController);
    if (isPenaltyKick) {
        setDestinationForPenaltyMode();
        if (auto* penalty = gameObject().getComponent<PenaltyController>())
            startSequence(penalty->updateResultArray(goalBy, 1));
    }
    if (ai) {
        if (isPenaltyKick)
            startSequence(ai->goToPosition(PlayerAI::playerTeam, playerDestination, 1));
        else
            startSequence(ai->changeFormation(PlayerAI::playerTeam,
                                              Prefs::getInt(keys::PlayerFormation, 0), 0.6f, 1));
    }
    if (gameMode == 1) {
        if (ai)
            startSequence(ai->changeFormation(PlayerAI::player2Team,
                                              Prefs::getInt(keys::Player2Formation, 0), 0.6f, -1));
    } else if (cpu) {
        if (isPenaltyKick)
            startSequence(cpu->goToPosition(OpponentAI::myTeam, AIDestination, 1));
        else
            startSequence(
                cpu->changeFormation(Random::range(0, FormationManager::formations), 0.6f));
    }
    stopBall(ball, isPenaltyKick ? penaltyKickBallPosition : ballStartingPosition);
}

Sequence GlobalGameManager::EnableCrazyMoveForAI(float _delay) {
    co_await Wait::seconds(_delay);
    OpponentAI::canPerformCrazyMove = true;
    Debug::log("The CPU may make a crazy move again at " +
               formatNumber(Time::timeSinceLevelLoad()) + " s");
}

}  // namespace game
