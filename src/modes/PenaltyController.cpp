/*
 * Runs a shoot-out of ten kicks around one shared number, the match's penaltyRound.
 * PenaltyController starts it at 1 and raises it with each reported result; whether it is odd or
 * even decides which goal trigger is live and, in GoalKeeperController, which unit keeps goal. On
 * odd rounds that is the Opponent or Player_2 unit, which glides by itself; on even rounds it is
 * the Player unit, dragged by the pointer.
 */
#include "modes/PenaltyController.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "shell/SavedKeys.h"
#include "shell/Timing.h"

namespace game {

using namespace engine;

namespace {
void setTriggerLive(GameObject* trigger, bool live) {
    if (auto* box = componentOf<BoxCollider>(trigger)) box->setEnabled(live);
}
}  // namespace

void PenaltyController::awake() {
    match().penaltyRound = 1;
    Debug::log("Penalty Round: 1");
    match().p1ResultArray.clear();
    match().p2ResultArray.clear();
    for (size_t i = 0; i < player1Lights.size(); ++i) {
        if (player1Lights[i]) player1Lights[i]->color = inactiveColor;
        if (i < player2Lights.size() && player2Lights[i]) player2Lights[i]->color = inactiveColor;
    }
}

// Derived from the round each frame, so raising the round is enough to swap the triggers.
void PenaltyController::update() {
    bool odd = match().penaltyRound % 2 == 1;
    setTriggerLive(opponentGoalTrigger, odd);
    setTriggerLive(playerGoalTrigger, !odd);
}

// Stops at the shorter list, so results beyond the last light are kept but not shown; a value
// other than 1 paints as a miss.
void PenaltyController::paint(const std::vector<int>& results,
                              const std::vector<Image*>& lights) const {
    for (size_t i = 0; i < results.size() && i < lights.size(); ++i)
        if (lights[i]) lights[i]->color = results[i] == 1 ? scoreColor : missColor;
}

Sequence PenaltyController::updateResultArray(std::string player, int result) {
    ++match().penaltyRound;
    Debug::log("Penalty Round: " + std::to_string(match().penaltyRound));
    if (player == tags::Player)
        match().p1ResultArray.push_back(result);
    else if (player == tags::Player_2 || player == tags::Opponent)
        match().p2ResultArray.push_back(result);
    paint(match().p1ResultArray, player1Lights);
    paint(match().p2ResultArray, player2Lights);
    // The round began at 1, so the tenth result brings it to 11 and ends the series; earlier ones
    // stop here.
    if (match().penaltyRound < 11) co_return;
    co_await Wait::seconds(0.2f);
    match().gameIsFinished = true;
    if (auto* director = gameObject().getComponent<MatchDirector>())
        director->manageGameFinishState();
}

void PenaltyController::publishState(PublishedState& s) const {
    s.set("penaltyRound", match().penaltyRound);
    s.setList("p1ResultArray", match().p1ResultArray);
    s.setList("p2ResultArray", match().p2ResultArray);
}

void GoalKeeperController::awake() {
    penaltyHelperArrow = GameObject::findWithTag(tags::PenaltyHelperArrow);
    showOnceFlag = false;
}

void GoalKeeperController::start() {
    startSequence(startSequence_());
}

Sequence GoalKeeperController::startSequence_() {
    // Outside a penalty match the component turns itself off before canMove is ever set.
    if (!match().isPenaltyKick) {
        setEnabled(false);
        co_return;
    }
    if (penaltyHelperArrow) penaltyHelperArrow->setActive(false);
    co_await Wait::seconds(startDelay);
    canMove = true;
}

void GoalKeeperController::checkIsGoalKeeper() {
    const std::string& tag = gameObject().tag;
    if (match().penaltyRound % 2 == 1)
        isGoalkeeper = tag == tags::Opponent || tag == tags::Player_2;
    else
        isGoalkeeper = tag == tags::Player;
}

// The role is worked out before the checks, so it follows the round at once. canMove is false
// during the start delay and while a glide runs, which keeps a second glide from starting over the
// first.
void GoalKeeperController::update() {
    checkIsGoalKeeper();
    if (!isGoalkeeper || !canMove || match().goalHappened || match().gameIsFinished) return;
    const std::string& tag = gameObject().tag;
    if (tag == tags::Opponent || tag == tags::Player_2)
        startSequence(moveGoalkeeper());
    else if (tag == tags::Player)
        manualGoalkeeper();
}

// Takes the size from the draw and the sign from the side: from y = 2 a draw of 3 gives -3, from y
// = -2 it gives 3. A keeper at exactly 0 goes down.
float GoalKeeperController::getNewDestination(float fromY, float draw) {
    float r = std::fabs(draw);
    return fromY < 0 ? r : -r;
}

Sequence GoalKeeperController::moveGoalkeeper() {
    canMove = false;
    Vec3 from = transform().position();
    float targetY = getNewDestination(from.y, Random::range(-4.0f, 4.0f));
    float t = 0;
    do {
        // At a moveSpeed of 1.2, t reaches 1 after about 0.83 s; the blend uses the fixed start
        // point, not the last frame's position.
        t += Time::deltaTime() * moveSpeed;
        float h = smooth(t);
        transform().setPosition({13, from.y * (1 - h) + targetY * h, from.z});
        co_await Wait::frame();
    } while (stillBelow(t, 1));
    canMove = true;
}

void GoalKeeperController::manualGoalkeeper() {
    // The arrow shows until the first drag sets showOnceFlag.
    if (penaltyHelperArrow) penaltyHelperArrow->setActive(!showOnceFlag);
    Vec2 at;
    const auto& touches = Input::touches();
    if (!touches.empty() && touches[0].phase == Touch::Phase::Moved)
        at = touches[0].position;
    else if (Input::pointerDown())
        at = Input::pointerPosition();
    else
        return;
    auto hit = raycastAtScreenPoint(at);
    if (!hit) return;
    Debug::log("objectHit: " + hit->gameObject->name);
    if (hit->gameObject->tag == tags::Player && hit->gameObject->name == gameObject().name &&
        !dragging_)
        startSequence(dragGK());
}

Sequence GoalKeeperController::dragGK() {
    dragging_ = true;
    // Lifting the finger does not end the sequence: it sends the keeper home and waits, until a
    // new round changes the role.
    while (isGoalkeeper) {
        Camera* cam = Camera::main();
        Vec2 pointer = Input::pointerPosition();
        Vec3 world = cam ? cam->screenToWorld(pointer, pointer.y / 37 + 19) : Vec3{};
        Vec3 pos{world.x, world.y, -0.5f};
        // Logged when it moves: a keeper held still (or a paused game) writes nothing.
        if (pos != lastDragLogged_) {
            Debug::log("Drag Player pos: " + formatVector(pos));
            lastDragLogged_ = pos;
        }
        // Only y follows the pointer, within limits: a pointer at y = 9 puts the keeper at 6.
        pos = {match().penaltyKickGKPosition.x, Mathf::clamp(pos.y, -7, 6), -0.5f};
        transform().setPosition(pos);
        showOnceFlag = true;
        if (Input::touches().empty() && !Input::pointerHeld())
            transform().setPosition(match().penaltyKickGKPosition);
        co_await Wait::frame();
    }
    dragging_ = false;
}

}  // namespace game
