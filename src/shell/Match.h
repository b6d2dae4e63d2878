#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Sequence.h"
#include "shell/FlickRules.h"
#include "shell/MatchJournal.h"
#include "shell/MatchRules.h"

namespace engine {
class GameObject;
}

namespace game {

// The match being played, as its director owns it: the rules it started from, the clock,
// the turn, the score and the counters. The director sets it afresh at each load of a match
// scene, so that no match leaks into the next; the components of the match reach it through
// their director with a MatchLink.
struct Match {
    // The mode and the clock.
    int gameMode = 0;
    bool isPenaltyKick = false;
    float gameTimer = 0;
    // Tuning, from the rules: a turn's base length, the longest drag that adds power, the
    // wait after a flick, the goals a side may pass to win.
    float baseShootTime = rules::baseTurnTime;
    float maxDistance = flick::fullDrag;
    float timeStepToAdvanceRound = rules::shotWait;
    int goalLimit = rules::goalLimit;
    // Turns, aftermaths and the end.
    int round = 0;
    bool playersTurn = false;
    // One flick a turn for all units of a side: side 1 (or either human side) and the CPU.
    // Each side's units set theirs when they wake, so a match starts with both free.
    bool canShoot = true;
    bool opponentCanShoot = true;
    // Crazy mode: the CPU makes one crazy move until the director lets it make another.
    bool canPerformCrazyMove = true;
    bool opponentsTurn = false;
    bool shootHappened = false;
    bool goalHappened = false;
    bool gameIsFinished = false;
    // The score and the statistics.
    int playerGoals = 0;
    int opponentGoals = 0;
    int playerPasses = 0;
    int playerShoots = 0;
    int playerShootToGate = 0;
    int opponentPasses = 0;
    int opponentShoots = 0;
    int opponentShootToGate = 0;
    int playerGoalsFromOwnHalf = 0;  // side 1's, last touched in its own half
    int playerLargestDeficit = 0;    // the most goals side 1 has been behind
    int touchesBySide1 = 0;          // the ball's contacts with a "Player" unit
    // The shoot-out's spots, and where each side walks to next.
    // The shoot-out's series: the kick under way (1 to 10; 11 once it is over) and each
    // side's kicks, 1 scored and 0 missed.
    int penaltyRound = 1;
    std::vector<int> p1ResultArray;
    std::vector<int> p2ResultArray;
    engine::Vec3 penaltyKickStartPosition = rules::penaltyKickerSpot;
    engine::Vec3 penaltyKickGKPosition = rules::penaltyKeeperSpot;
    engine::Vec3 penaltyKickBallPosition = rules::penaltyBallSpot;
    engine::Vec3 playerDestination{};
    engine::Vec3 AIDestination{};
};

// What the match's components, in whatever folder they live, may ask of the scene's
// director: the match it owns and the calls the CPU, the shoot-out and the pause make back.
// The director (match/GlobalGameManager.h) is the one that answers.
class MatchDirector {
  public:
    Match match;
    MatchJournal journal;  // the match as a log, written or played again

    virtual ~MatchDirector() = default;
    // What follows a flick by the side of `_shootBy` (a tag): the wait, then the next turn.
    virtual engine::Sequence managePostShoot(std::string _shootBy) = 0;
    // What follows a goal by the side of `_goalBy` (a tag): the score, the reset, the kick-off.
    virtual engine::Sequence managePostGoal(std::string _goalBy) = 0;
    // The CPU's crazy move: the director lets it fly after the delay.
    virtual engine::Sequence EnableCrazyMoveForAI(float _delay) = 0;
    virtual void manageGameFinishState() = 0;
    // A league or tournament match, once settled, stays settled: its prize or its stage is
    // not won again by playing it once more.
    virtual bool resultIsFinal() const = 0;

    // The one way to the director: the one on `holder` (a component's `gameController`, the
    // object tagged "GameController"), or null when there is none.
    static MatchDirector* of(engine::GameObject* holder);
    // The director of the running match, found by its holder's tag; null outside one.
    static MatchDirector* find();
};

// How a component of a match scene reaches the match: through the scene's director, found at
// its first question after the director is made. Outside a match (a scene without one) it
// answers with a match of its own that never starts.
class MatchLink {
  public:
    Match& operator()() const;

  private:
    mutable MatchDirector* director_ = nullptr;
    mutable Match idle_;
};

}  // namespace game
