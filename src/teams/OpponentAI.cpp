/*
 * Plays the CPU side of a match, from lining up its units to the flick on its turn. At the start
 * the units are found, named and given their flag, then glide into formation or, for a penalty,
 * the first one goes to its spot. On its turn a sequence waits, lets the level choose unit and
 * aim, applies one impulse, logs it, counts it as a shot or a pass and hands over to the director.
 * The match object carries the turn flags between these steps, and bestShooter and
 * directionToTarget carry the choice from chooseFlick to the shot.
 */
#include "teams/OpponentAI.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Renderers.h"
#include "shell/FlickRules.h"
#include "shell/MatchJournal.h"
#include "shell/MatchMode.h"
#include "shell/SavedKeys.h"
#include "shell/Sounds.h"
#include "teams/CpuLookAhead.h"
#include "teams/Glides.h"
#include "teams/PlayerAI.h"
#include "teams/TeamsManager.h"

namespace game {

using namespace engine;

namespace {

// A vector too short to have a direction gives zero, which avoids a division by almost nothing.
Vec3 normalisedOrZero(Vec3 v) {
    return v.magnitude() > 1e-5f ? v / v.magnitude() : Vec3{};
}
}  // namespace

// Fills the static myTeam here, because start() already glides those units.
void OpponentAI::awake() {
    gameController = GameObject::findWithTag(tags::GameController);
    target = GameObject::findWithTag(tags::ball);
    PlayerBasketCenter = GameObject::findWithTag(tags::PlayerBasketCenter);
    isReadyToShoot = false;
    match().opponentCanShoot = true;
    match().canPerformCrazyMove = true;
    opponentFormation =
        Prefs::hasKey(keys::OpponentFormation) ? Prefs::getInt(keys::OpponentFormation, 0) : 0;
    level = MatchMode::current().twoPlayers() ? CpuLevel::Normal : cpuLevelOfMatch();
    myTeam = GameObject::findGameObjectsWithTag(tags::Opponent);
    TextureRef flag = PlayerAI::flagFor(availableFlags, Prefs::getInt(keys::OpponentFlag, 1));
    int n = 1;
    for (GameObject* unit : myTeam) {
        unit->name = "Opponent-Player-" + std::to_string(n);
        // Unit numbers start at 1, in the order the tag search returned the units.
        if (auto* placed = unit->getComponent<SideUnit>()) placed->unitIndex = n;
        PlayerAI::showFlag(*unit, flag);
        ++n;
    }
}

void OpponentAI::start() {
    if (match().isPenaltyKick)
        startSequence(goToPosition(myTeam, match().AIDestination, 1));
    else
        startSequence(changeFormation(opponentFormation, 1));
}

void OpponentAI::update() {
    if (match().opponentsTurn && match().opponentCanShoot) {
        // Cleared before the sequence starts; otherwise each further frame of the turn would start
        // another shot.
        match().opponentCanShoot = false;
        startSequence(shoot());
    }
}

// The formation spots are written for the side at negative x, so -1 mirrors them.
Sequence OpponentAI::changeFormation(int formationIndex, float speed) {
    return formationGlide(myTeam, formationIndex, speed, -1);
}

Sequence OpponentAI::goToPosition(std::vector<GameObject*> unit, Vec3 pos, float speed) {
    return spotGlide(std::move(unit), pos, speed);
}

GameObject* OpponentAI::chooseShooter(const std::vector<GameObject*>& team, Vec3 ball) {
    GameObject* best = nullptr;
    // Units at 1000 or further never become best, and firstCandidate covers that case. With the
    // ball at x = 2 a unit must stand beyond x = 3.5 to count at all.
    float bestDistance = 1000;
    bool anyCandidate = false;
    GameObject* firstCandidate = nullptr;
    for (GameObject* unit : team) {
        Vec3 p = unit->transform().position();
        if (!(p.x > ball.x + 1.5f)) continue;
        if (!anyCandidate) firstCandidate = unit;
        anyCandidate = true;
        float d = Vec3::distance(p, ball);
        if (d <= bestDistance) {
            bestDistance = d;
            best = unit;
        }
    }
    return best ? best : firstCandidate;
}

// Aims at the ball's centre when the shooter, ball and goal are nearly in line or the height
// difference is at most 0.5. Otherwise it aims past the centre, on the side away from the shooter:
// with scale 2, the shooter 1.5 above the ball gives an offset of 1 below it.
Vec3 OpponentAI::aimPoint(Vec3 s, float scale, Vec3 ball, Vec3 goal) {
    float angle = Vec3::angle(goal - s, ball - s);
    float dy = s.y - ball.y;
    float ady = std::fabs(dy);
    if (!(angle > 10 && ady > 0.5f)) return ball;
    float offset = ady <= 1   ? scale / 2.5f
                   : ady <= 2 ? scale * 0.5f
                   : ady <= 3 ? scale / 1.6f
                              : scale / 1.25f;
    return {ball.x, dy > 0 ? ball.y - offset : ball.y + offset, ball.z};
}

// Only the direction counts, not its length, so a distant ball is not struck harder. The team's
// strength is applied before the result goes through the limit in flick::tamed.
Vec3 OpponentAI::impulse(Vec3 direction, float power, float teamPower) {
    Vec3 f = normalisedOrZero(direction) * power;
    Debug::log("OLD appliedPower: " + formatNumber(f.magnitude()));
    f = f * flick::teamFactor(teamPower, flick::cpuTeamPowerDivisor);
    Debug::log("NEW appliedPower: " + formatNumber(f.magnitude()));
    return flick::tamed(f, flick::cpuStrongScale);
}

Sequence OpponentAI::shoot() {
    MatchDirector* director = MatchDirector::of(gameController);
    if (MatchMode::current().crazy()) {
        // In crazy mode the sequence ends here once the move has been used, without a flick.
        if (!match().canPerformCrazyMove) co_return;
        match().canPerformCrazyMove = false;
        if (director) startSequence(director->EnableCrazyMoveForAI(forcedCrazyMoveDelay));
    }
    co_await Wait::seconds(1);
    if (match().isPenaltyKick) co_await Wait::seconds(Random::range(2.5f, 5.0f));
    // Tested after the waits and before chooseFlick, which needs at least one unit and a ball. The
    // positions are also read only now, so they are those of the moment of the flick.
    if (myTeam.empty() || !target) co_return;

    Vec3 ball = target->transform().position();
    Vec3 goal =
        PlayerBasketCenter ? PlayerBasketCenter->transform().position() : Vec3{-16.5f, -1, -0.5f};
    chooseFlick(ball, goal);
    Vec3 s = bestShooter->transform().position();
    float scale = bestShooter->transform().localScale().z;
    float power = shootPower;
    if (level == CpuLevel::Easy) {
        // Easy turns the aim by up to 18 degrees either way and keeps 45 to 75 percent of the
        // power: 40 becomes 18 to 30.
        float error = Random::range(-easyAimError, easyAimError) * Mathf::Deg2Rad;
        Vec2 d = directionToTarget.xy();
        directionToTarget = Vec3{d.x * std::cos(error) - d.y * std::sin(error),
                                 d.x * std::sin(error) + d.y * std::cos(error), 0};
        power *= Random::range(easyPowerLeast, easyPowerMost);
    }
    Vec3 f = impulse(directionToTarget, power,
                     TeamsManager::getTeamSettings(Prefs::getInt(keys::Player2Flag, 0)).x);
    // A penalty replaces the impulse worked out above, so neither the team's strength nor Easy's
    // error affects it; its strength is shootPower * 0.9, 36 by default.
    if (match().isPenaltyKick) {
        float side = Random::value() > 0.5f ? 1.0f : -1.0f;
        // Easy kicks nearer the ball's middle, straighter at the keeper; Hard nearer its edge,
        // at the corners.
        float nearest = level == CpuLevel::Hard ? 1.4f : 1.55f;
        float widest = level == CpuLevel::Easy ? 9.0f : level == CpuLevel::Hard ? 2.6f : 4.75f;
        // A larger divisor means a kick nearer the middle. At scale 3.6, Easy's offset runs from
        // 3.6 / 9 = 0.4 up to 3.6 / 1.55, about 2.3.
        float offset = scale / Random::range(nearest, widest);
        directionToTarget = Vec3{ball.x, ball.y - side * offset, ball.z} - s;
        f = normalisedOrZero(directionToTarget) * shootPower * 0.9f;
    }
    if (auto* rb = bestShooter->getComponent<Rigidbody>()) rb->addImpulse(f.xy());
    logFlick(f);
    Debug::log(bestShooter->name + " shot the ball with a power of " + formatNumber(f.magnitude()));
    if (flick::isShot(f.magnitude()))
        ++match().opponentShoots;
    else
        ++match().opponentPasses;
    if (director) startSequence(director->managePostShoot(tags::Opponent));
}

// The CPU's flick goes into the match's log as a check: played again, the CPU chooses anew.
void OpponentAI::logFlick(Vec3 impulse) {
    MatchJournal* journal = MatchJournal::running();
    if (!journal) return;
    MatchLog::Event e;
    e.kind = MatchLog::Kind::CpuFlick;
    e.side = 2;
    auto at = std::find(myTeam.begin(), myTeam.end(), bestShooter);
    // The disc is the position in myTeam counted from 0, unlike unitIndex, which counts from 1.
    e.disc = static_cast<uint8_t>(at - myTeam.begin());
    StateDigest d;
    d.add(impulse.x);
    d.add(impulse.y);
    e.digest = d.value();
    journal->record(e);
}

// Leaves bestShooter set and directionToTarget as the vector from that unit to its aim point. Hard
// falls through to the Normal choice when the look-ahead finds no flick, and for penalties.
void OpponentAI::chooseFlick(Vec3 ball, Vec3 goal) {
    if (level == CpuLevel::Hard && !match().isPenaltyKick) {
        FlickPlan plan = bestFlick(myTeam, *target, attackLine, goalBottom, goalTop);
        if (plan.unit) {
            bestShooter = plan.unit;
            directionToTarget = plan.aim - plan.unit->transform().position();
            // A difference in depth would otherwise take a share of the power when the direction
            // is normalised.
            directionToTarget.z = 0;
            return;
        }
    }
    if (level == CpuLevel::Easy) {
        // The unit nearest the ball, wherever it stands.
        bestShooter = nullptr;
        for (GameObject* unit : myTeam)
            if (!bestShooter || Vec3::distance(unit->transform().position(), ball) <
                                    Vec3::distance(bestShooter->transform().position(), ball))
                bestShooter = unit;
    } else {
        bestShooter = chooseShooter(myTeam, ball);
        // With no unit behind the ball, a random one is flicked so that the turn still goes on.
        if (!bestShooter)
            bestShooter =
                myTeam[static_cast<size_t>(Random::range(0, static_cast<int>(myTeam.size())))];
    }
    Vec3 s = bestShooter->transform().position();
    float scale = bestShooter->transform().localScale().z;
    directionToTarget = (level == CpuLevel::Easy ? ball : aimPoint(s, scale, ball, goal)) - s;
}

void OpponentUnitController::update() {
    if (!selectionCircle) return;
    bool show = match().opponentsTurn && canShowSelectionCircle && !match().goalHappened;
    // Switches the circle's renderers rather than the object, so the object itself stays active.
    for (const auto& c : selectionCircle->components())
        if (auto* r = dynamic_cast<Renderer*>(c.get())) r->setEnabled(show);
}

void OpponentUnitController::onCollisionEnter(GameObject& other) {
    if (other.tag == tags::ball)
        playOnSource(gameObject().getComponent<AudioSource>(), unitsBallHit);
}

}  // namespace game
