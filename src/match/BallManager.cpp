/*
 * Runs the ball's side of a match: each frame it sets the drag, measures the distance to both
 * goals and counts shots that come near one, and after that, in lateUpdate(), it holds the ball to
 * its plane and pushes it in from the edges. Collisions record who touched it last and start its
 * spin; goal triggers pass the goal on to the match director. `canCheck` and `frFlag` keep the
 * shot count and the spin from starting again while their sequences run.
 */
#include "match/BallManager.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "shell/Match.h"
#include "shell/SavedKeys.h"
#include "shell/Sounds.h"
#include "shell/Timing.h"

namespace game {

using namespace engine;

void BallManager::awake() {
    gameController = GameObject::findWithTag(tags::GameController);
    playerGate = GameObject::findWithTag(tags::playerGoalTrigger);
    opponentGate = GameObject::findWithTag(tags::opponentGoalTrigger);
    canCheck = true;
}

void BallManager::update() {
    manageBallFriction();
    Vec3 p = transform().position();
    if (playerGate) distanceToPlayerGate = Vec3::distance(p, playerGate->transform().position());
    if (opponentGate)
        distanceToOpponentGate = Vec3::distance(p, opponentGate->transform().position());
    if (canCheck && !match().goalHappened) checkForShootToGoal();
}

void BallManager::lateUpdate() {
    moveTheBallAwayFromBorders();
}

void BallManager::manageBallFriction() {
    auto* rb = gameObject().getComponent<Rigidbody>();
    if (!rb) return;
    ballSpeed = rb->velocity().magnitude();
    // A ball slower than 0.5 gets the stronger drag, so it comes to rest instead of creeping on.
    rb->linearDrag = ballSpeed < 0.5f ? 2.0f : 0.9f;
}

// Relies on update() having refreshed both distances first. The side whose turn it is must match
// the goal, so a ball rolling near one's own goal is not counted as a shot.
void BallManager::checkForShootToGoal() {
    if (opponentGate && distanceToOpponentGate <= threshold && match().playersTurn) {
        Debug::log("[LEFT] Shoot to goal happened!");
        ++match().playerShootToGate;
    } else if (playerGate && distanceToPlayerGate <= threshold && match().opponentsTurn) {
        Debug::log("[RIGHT] Shoot to goal happened!");
        ++match().opponentShootToGate;
    } else {
        return;
    }
    // Without this the same shot would count again in each frame the ball stays within
    // `threshold`; reactiveCheck() lifts it after five seconds.
    canCheck = false;
    startSequence(reactiveCheck());
}

Sequence BallManager::reactiveCheck() {
    co_await Wait::seconds(5);
    canCheck = true;
}

void BallManager::moveTheBallAwayFromBorders() {
    Vec3 p = transform().position();
    if (p.z != -0.5f) transform().setPosition({p.x, p.y, -0.5f});
    auto* rb = gameObject().getComponent<Rigidbody>();
    if (!rb) return;
    // From -4.7 to 2.7 in y the ball is level with the goal mouth, and the sideways pushes are
    // left out there so it can cross the line.
    bool outsideMouth = p.y > 2.7f || p.y < -4.7f;
    if (p.y < -9.8f) rb->addForce({0, 1});
    if (p.y > 7.8f) rb->addForce({0, -1});
    if (p.x > 15.3f && outsideMouth) rb->addForce({-1, 0});
    if (p.x < -15.3f && outsideMouth) rb->addForce({1, 0});
}

void BallManager::onCollisionEnter(GameObject& other) {
    if (other.tag == tags::gatePost)
        playSfx(ballHitPost);
    else if (other.tag == tags::Player || other.tag == tags::Player_2 ||
             other.tag == tags::Opponent)
        startSequence(fakeRotation());
    if (other.tag == tags::Player) {
        ++match().touchesBySide1;
        side1TouchedLast = true;
        side1LastTouchX = transform().position().x;
    } else if (other.tag == tags::Player_2 || other.tag == tags::Opponent) {
        side1TouchedLast = false;
    }
}

void BallManager::onTriggerEnter(GameObject& other) {
    MatchDirector* director = MatchDirector::of(gameController);
    if (!director) return;
    // The tag handed on is that of the side opposite the goal entered: a ball in the opponent's
    // goal is reported with side 1's.
    if (other.tag == tags::opponentGoalTrigger)
        startSequence(director->managePostGoal(tags::Player));
    else if (other.tag == tags::playerGoalTrigger)
        startSequence(director->managePostGoal(tags::Opponent));
}

Sequence BallManager::fakeRotation() {
    if (frFlag) co_return;
    frFlag = true;
    float t = 0;
    while (stillBelow(t, 1)) {
        if (match().goalHappened) {
            // Lowered on this way out as well, or no later touch could start a spin.
            frFlag = false;
            co_return;
        }
        // The spin lasts about 2.5 seconds (1 / 0.4) and fades evenly: halfway, with
        // `rotationSpeed` 15, `a` is 7.5, which turns the ball 2.5, 7.5 and 2.5 degrees in that
        // frame.
        t += Time::deltaTime() * 0.4f;
        float a = static_cast<float>(rotationSpeed) * (1 - t);
        transform().setLocalRotation(transform().localRotation() * Quat::euler(a / 3, a, a / 3));
        co_await Wait::frame();
    }
    frFlag = false;
}

void BallManager::playSfx(const ClipRef& clip) {
    playOnSource(gameObject().getComponent<AudioSource>(), clip);
}

void playerColliderManager::onCollisionEnter(GameObject& other) {
    if (other.tag == tags::ball)
        playOnSource(gameObject().getComponent<AudioSource>(), unitsBallHit);
}

}  // namespace game
