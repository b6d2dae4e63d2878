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
// After a flick or a goal, these coroutines settle the score and the next side, put the pieces and
// the ball back, and hand over to roundTurnManager. A flick waits out a time window first, and if
// match.goalHappened turns true in it, the flick's coroutine ends and leaves the handover to the
// goal's. The goal's coroutine counts the goal, shows the banner, resets the pitch, and then
// either finishes the match or starts the next turn. Both share the `match` flags, so the order in
// which those are set and cleared decides which coroutine may go on.
void setTrail(GameObject* ball, bool on) {
    if (auto* trail = componentOf<TrailRenderer>(ball)) trail->setEnabled(on);
}

// The trail goes off before the move, or it would draw a streak from the old place to the new one.
// Both velocities are zeroed so the ball doesn't roll on from `at`. The callers switch the trail
// on again after a wait.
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

// Takes the tag of the side that flicked and passes the turn to the other side once the window has
// run out without a goal.
Sequence GlobalGameManager::managePostShoot(std::string _shootBy) {
    match.shootHappened = true;
    float t = 0;
    while (stillBelow(t, match.timeStepToAdvanceRound)) {
        t += Time::deltaTime();
        // managePostGoal sets the round and starts the turn itself, so going on here would hand
        // over twice.
        if (match.goalHappened) co_return;
        co_await Wait::frame();
    }
    // The next round belongs to the other side: Player's flick gives 2, and a flick by Player_2 or
    // Opponent gives 1. With another tag the round stays as it was.
    if (_shootBy == tags::Player)
        match.round = 2;
    else if (_shootBy == tags::Player_2 || _shootBy == tags::Opponent)
        match.round = 1;
    // A kick that scored within the window has already left above, so this one enters 0 in the
    // results; resetAfterGoal enters 1 for a goal.
    if (match.isPenaltyKick) {
        if (auto* penalty = gameObject().getComponent<PenaltyController>())
            startSequence(penalty->updateResultArray(_shootBy, 0));
        setDestinationForPenaltyMode();
        if (auto* ai = componentOf<PlayerAI>(playerAIController))
            startSequence(ai->goToPosition(PlayerAI::playerTeam, match.playerDestination, 1));
        if (match.gameMode != 1)
            if (auto* cpu = componentOf<OpponentAI>(opponentAIController))
                startSequence(cpu->goToPosition(OpponentAI::myTeam, match.AIDestination, 1));
        stopBall(ball, match.penaltyKickBallPosition);
    }
    co_await Wait::seconds(rules::handoverPause);
    if (match.isPenaltyKick) setTrail(ball, true);
    // If a goal falls during the pause above, roundTurnManager returns at once because
    // goalHappened is set, and the goal's own aftermath starts the turn.
    roundTurnManager();
}

// Time runs at double rate, so each slide takes about half a second. The loop tests at its end, so
// the banner is placed at least once.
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
    if (match.goalHappened || match.gameIsFinished) co_return;
    // Holds until the kick-off below: meanwhile a second goal is ignored, the time bars stand
    // still and roundTurnManager does nothing.
    match.goalHappened = true;
    match.shootHappened = false;
    buzz(Buzz::Goal);
    // The goal is counted before the first wait, so a match whose clock ends during the banner is
    // settled with it. The side that conceded gets the next round.
    if (_goalBy == tags::Player) {
        ++match.playerGoals;
        match.round = 2;
        // A goal counts as one from the own half only when side 1 touched the ball last and did so
        // at an x below 0.
        auto* struck = componentOf<BallManager>(ball);
        if (struck && struck->side1TouchedLast && struck->side1LastTouchX < 0)
            ++match.playerGoalsFromOwnHalf;
    } else if (_goalBy == tags::Opponent) {
        ++match.opponentGoals;
        match.round = 1;
        // Keeps the worst gap of the match: at 0-2 it is 2, and it stays 2 after 1-2 and 1-3.
        match.playerLargestDeficit =
            std::max(match.playerLargestDeficit, match.opponentGoals - match.playerGoals);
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

    // The limit must be passed, not just reached: with a goalLimit of 2, the third goal ends the
    // match. If the clock has already settled it, the second call to manageGameFinishState returns
    // at once.
    if (match.playerGoals > match.goalLimit || match.opponentGoals > match.goalLimit) {
        match.gameIsFinished = true;
        manageGameFinishState();
        co_return;
    }
    // Must be cleared before roundTurnManager, which returns without starting a turn while it is
    // set.
    match.goalHappened = false;
    roundTurnManager();
    // A match the clock ended meanwhile gets no kick-off whistle.
    if (!match.gameIsFinished) playSfx(startWistle);
}

// Starts the walks of both teams without waiting for them; managePostGoal gives them time with its
// own pauses before kick-off.
void GlobalGameManager::resetAfterGoal(const std::string& goalBy) {
    auto* ai = componentOf<PlayerAI>(playerAIController);
    auto* cpu = componentOf<OpponentAI>(opponentAIController);
    if (match.isPenaltyKick) {
        setDestinationForPenaltyMode();
        if (auto* penalty = gameObject().getComponent<PenaltyController>())
            startSequence(penalty->updateResultArray(goalBy, 1));
    }
    if (ai) {
        if (match.isPenaltyKick)
            startSequence(ai->goToPosition(PlayerAI::playerTeam, match.playerDestination, 1));
        else
            startSequence(ai->changeFormation(PlayerAI::playerTeam,
                                              Prefs::getInt(keys::PlayerFormation, 0), 0.6f, 1));
    }
    // In gameMode 1 side 2 is also moved by PlayerAI, to its own saved formation. Otherwise the
    // CPU takes a random formation after each goal, except in a shoot-out, where it goes to its
    // destination.
    if (match.gameMode == 1) {
        if (ai)
            startSequence(ai->changeFormation(PlayerAI::player2Team,
                                              Prefs::getInt(keys::Player2Formation, 0), 0.6f, -1));
    } else if (cpu) {
        if (match.isPenaltyKick)
            startSequence(cpu->goToPosition(OpponentAI::myTeam, match.AIDestination, 1));
        else
            startSequence(
                cpu->changeFormation(Random::range(0, FormationManager::formations), 0.6f));
    }
    stopBall(ball, match.isPenaltyKick ? match.penaltyKickBallPosition : ballStartingPosition);
}

// The flag is set only after the wait, so this coroutine leaves canPerformCrazyMove untouched for
// `_delay` seconds.
Sequence GlobalGameManager::EnableCrazyMoveForAI(float _delay) {
    co_await Wait::seconds(_delay);
    match.canPerformCrazyMove = true;
    Debug::log("The CPU may make a crazy move again at " +
               formatNumber(Time::timeSinceLevelLoad()) + " s");
}

}  // namespace game
