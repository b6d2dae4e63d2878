/*
 * Turns a drag on a disc into an impulse the opposite way. While the pointer drags, the distance
 * and direction from disc to marker are measured and the aim arrows follow; the release checks
 * turn, length and match state and packs the drag into a Flick event. Offline that event goes
 * straight to flickAsLogged, online it goes to the server first. flickAsLogged works from the
 * event and not from the drag fields, so a live flick and a logged one take the same path to the
 * force, the counters and the director's post-shot sequence.
 */
#include "match/playerController.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Renderers.h"
#include "match/MatchLogger.h"
#include "match/OnlineMatch.h"
#include "shell/FlickRules.h"
#include "shell/MatchMode.h"
#include "shell/PlaySettings.h"
#include "shell/SavedKeys.h"
#include "teams/TeamsManager.h"

namespace game {

using namespace engine;

namespace {

// Reaches the object and its direct children only; a renderer nested deeper keeps its state.
void showRenderers(GameObject* o, bool visible) {
    if (!o) return;
    for (auto* r : o->getComponents<Renderer>()) r->setEnabled(visible);
    // The drawn part may sit on a child, as the aim arrow's body does.
    for (int i = 0; i < o->transform().childCount(); ++i)
        for (auto* r : o->transform().child(i)->gameObject().getComponents<Renderer>())
            r->setEnabled(visible);
}
}  // namespace

void playerController::awake() {
    helperBegin = GameObject::findWithTag(tags::mouseHelperBegin);
    helperEnd = GameObject::findWithTag(tags::mouseHelperEnd);
    arrowPlane = GameObject::findWithTag(tags::helperArrow);
    shootCircle = GameObject::findWithTag(tags::shootCircle);
    aimPivot = GameObject::findWithTag(tags::aimPivot);
    aimArrow = GameObject::findWithTag(tags::aimArrow);
    aimArrowBody = GameObject::findWithTag(tags::aimArrowBody);
    gameController = GameObject::findWithTag(tags::GameController);
    currentDistance = 0;
    pwr = 0.1f;
    shootDirectionVector = {};
    match().canShoot = true;
    showArrows(false);
}

// False for both sides while neither turn flag is set, which also hides the selection circles.
bool playerController::isOwn() const {
    const std::string& tag = gameObject().tag;
    return (match().playersTurn && tag == tags::Player) ||
           (match().opponentsTurn && tag == tags::Player_2);
}

int playerController::teamFlag() const {
    return Prefs::getInt(gameObject().tag == tags::Player_2 ? keys::Player2Flag : keys::PlayerFlag,
                         0);
}

void playerController::showArrows(bool visible) {
    showRenderers(arrowPlane, visible);
    showRenderers(shootCircle, visible);
    showRenderers(aimArrowBody, visible);
}

void playerController::update() {
    if (!selectionCircle) return;
    bool show = isOwn() && !match().goalHappened;
    for (auto* r : selectionCircle->getComponents<Renderer>()) r->setEnabled(show);
}

void playerController::onPointerDrag() {
    if (!match().canShoot || !isOwn() || !helperBegin) return;
    if (OnlineMatch* online = OnlineMatch::running(); online && !online->mayAim(gameObject().tag))
        return;
    Vec3 unit = transform().position();
    Vec3 marker = helperBegin->transform().position();
    currentDistance = Vec3::distance(marker, unit);
    // Only the power and the arrow's size are capped: with maxDistance 3, a drag of 5 keeps
    // currentDistance 5 but pulls with 3.
    safeDistance = currentDistance <= match().maxDistance ? currentDistance : match().maxDistance;
    pwr = flick::powerPerUnit * std::fabs(safeDistance);
    manageArrowTransform();
    Vec3 toward = marker - unit;
    toward_ = toward;
    // The first drag event of a press fixes the start tick; later ones must not move it, or
    // heldTicks would shrink to the last movement.
    if (!dragging_) {
        dragging_ = true;
        MatchJournal* journal = MatchJournal::running();
        pressTick_ = journal ? journal->tick() : 0;
    }
    float length = toward.magnitude();
    // With the marker on the disc there is no direction, and dividing by the length would give
    // NaN; a zero vector is kept instead.
    Vec3 unitToward = length > 1e-5f ? toward / length : Vec3{};
    if (helperEnd) {
        // The end marker mirrors the finger through the disc, at the uncapped distance, so it lies
        // on the side the disc will fly to.
        Vec3 end = unit - unitToward * currentDistance;
        helperEnd->transform().setPosition({end.x, end.y, -0.5f});
    }
    // Points at the finger, against the flight; flickAsLogged negates its own copy of this
    // direction.
    shootDirectionVector = unitToward;
}

// Needs helperBegin to be set and currentDistance and safeDistance to be fresh; onPointerDrag sees
// to both before the call.
void playerController::manageArrowTransform() {
    if (currentDistance < flick::minimumDrag) {
        showArrows(false);
        return;
    }
    showArrows(true);
    Vec3 unit = transform().position();
    if (arrowPlane) arrowPlane->transform().setPosition(unit + Vec3{0, 0, 0.03f});
    if (shootCircle) shootCircle->transform().setPosition(unit + Vec3{0, 0, 0.05f});
    Vec3 v = helperBegin->transform().position() - unit;
    float aF = Vec3::angle(v, transform().forward());
    float aR = Vec3::angle(v, transform().right());
    // The angle to the right axis gives the size of the turn and the forward axis its sign: 120
    // degrees from forward and 30 from right gives 30, while 60 from forward and 30 from right
    // gives -30.
    float theta = aF > 90 ? aR : -aR;
    // Grows ever more slowly with the pull: a safeDistance of 2 gives log2(2) * 6.6 + 1 = 7.6, and
    // 6 gives log2(4) * 6.6 + 1 = 14.2.
    float k = std::log2(safeDistance * 0.5f + 1) * 2.2f * 3 + 1;
    if (arrowPlane) {
        arrowPlane->transform().setEulerAngles({0, 0, theta});
        arrowPlane->transform().setLocalScale({k, k, 0.001f});
    }
    if (aimArrow) {
        if (aimPivot) aimArrow->transform().setPosition(aimPivot->transform().position());
        aimArrow->transform().setEulerAngles({0, 0, theta});
        if (isOwn()) {
            float a = TeamsManager::getTeamSettings(teamFlag()).z;
            // The team's z setting lengthens the arrow, and the minus sign flips it on both axes:
            // a setting of 5 gives -(2 + 1.5) = -3.5.
            float size = -(a / 2.5f + 1.5f);
            aimArrow->transform().setLocalScale({size, size, -0.01f});
        }
    }
    if (shootCircle) shootCircle->transform().setLocalScale({k, k, 0.001f});
}

// A press that ends without a release flicks nothing: the aim goes.
void playerController::onPointerCancel() {
    dragging_ = false;
    // Forgets the measured pull, so that a later release can't flick with the abandoned aim.
    currentDistance = 0;
    showArrows(false);
}

void playerController::onPointerUp() {
    dragging_ = false;
    const std::string& tag = gameObject().tag;
    bool crazy = MatchMode::current().crazy();
    bool wrongSide = (match().playersTurn && tag == tags::Player_2) ||
                     (match().opponentsTurn && tag == tags::Player);
    if (wrongSide && !crazy) {
        showArrows(false);
        Debug::log("<b>Exit here...</b>");
        return;
    }
    Debug::log("currentDistance: " + formatNumber(currentDistance));
    // Judges the distance left by the last drag event; the release itself measures nothing.
    if (currentDistance < flick::minimumDrag) {
        showArrows(false);
        return;
    }
    if (!match().canShoot) return;
    MatchJournal* journal = MatchJournal::running();
    if (journal && journal->replaying()) {  // a match played again is watched, not played
        showArrows(false);
        return;
    }
    MatchLog::Event flick;
    flick.kind = MatchLog::Kind::Flick;
    flick.side = tag == tags::Player_2 ? 2 : 1;
    int disc = MatchLogger::discIndex(gameObject());
    // The log's disc field is unsigned, so a unit without an index is stored as 0.
    flick.disc = static_cast<uint8_t>(disc < 0 ? 0 : disc);
    std::tie(flick.dragX, flick.dragY) = dragInLogUnits(toward_.x, toward_.y);
    flick.heldTicks = journal ? journal->tick() - pressTick_ : 0;
    // Reached with wrongSide true only in crazy mode, so this marks a flick made out of turn.
    flick.crazy = wrongSide;
    if (OnlineMatch* online = OnlineMatch::running()) {
        // Online, a flick is applied when the server relays it, on both phones alike.
        showArrows(false);
        // Asked again at the release, since the right to aim may have ended during the drag.
        // canShoot stays as it is here: nothing has been applied yet.
        if (online->mayAim(tag)) online->sendFlick(flick);
        return;
    }
    flickAsLogged(flick);
}

// Doesn't check the turn, canShoot or the minimum drag; the caller must have done so. The event is
// recorded before its effects begin.
void playerController::flickAsLogged(const MatchLog::Event& flick) {
    if (MatchJournal* journal = MatchJournal::running()) journal->record(flick);
    // The drag as the log keeps it, in the pitch's plane; the finger's marker lies a little
    // above the disc, as it did when the drag was measured.
    auto [x, y] = dragFromLogUnits(flick.dragX, flick.dragY);
    Vec3 unit = transform().position();
    float markerZ = helperBegin ? helperBegin->transform().position().z : unit.z;
    // The height difference counts in the length, as it did in onPointerDrag, so both arrive at a
    // comparable pull.
    Vec3 toward{x, y, markerZ - unit.z};
    currentDistance = toward.magnitude();
    safeDistance = std::min(currentDistance, match().maxDistance);
    pwr = flick::powerPerUnit * std::fabs(safeDistance);
    shootDirectionVector = currentDistance > 1e-5f ? toward / currentDistance : Vec3{};
    const std::string& tag = gameObject().tag;
    // Closes the turn to further flicks before the impulse and the post-shot sequence start.
    match().canShoot = false;
    showArrows(false);

    Vec3 f = -shootDirectionVector * pwr;
    auto teamPower = [](const char* key) {
        return TeamsManager::getTeamSettings(Prefs::getInt(key, 0)).x;
    };
    // Team strength scales a flick only for the side whose turn it is; one made out of turn keeps
    // its plain force.
    if (match().playersTurn && tag == tags::Player)
        f = f * flick::teamFactor(teamPower(keys::PlayerFlag), flick::humanTeamPowerDivisor);
    else if (match().opponentsTurn && tag == tags::Player_2)
        f = f * flick::teamFactor(teamPower(keys::Player2Flag), flick::humanTeamPowerDivisor);
    f = flick::tamed(f, flick::humanStrongScale);
    // Measured after the team factor and the taming, so shot or pass is decided by the force the
    // disc really gets.
    float power = f.magnitude();
    Debug::log("shoot power: " + formatNumber(power));
    if (auto* rb = gameObject().getComponent<Rigidbody>()) rb->addImpulse(f.xy());
    buzz(Buzz::Flick);

    bool shot = flick::isShot(power);
    // Mode 0 credits the flick to the player whatever the unit's tag, mode 1 credits the side by
    // tag, and other modes count nothing.
    if (match().gameMode == 0) {
        ++(shot ? match().playerShoots : match().playerPasses);
    } else if (match().gameMode == 1) {
        if (tag == tags::Player)
            ++(shot ? match().playerShoots : match().playerPasses);
        else if (tag == tags::Player_2)
            ++(shot ? match().opponentShoots : match().opponentPasses);
    }
    MatchDirector* director = MatchDirector::of(gameController);
    // The impulse and the counters already stand at this point; without a director only the
    // post-shot sequence is left out.
    if (!director) return;
    if (match().gameMode == 0)
        startSequence(director->managePostShoot(tags::Player));
    else if (match().gameMode == 1)
        startSequence(director->managePostShoot(tag));
}

}  // namespace game
