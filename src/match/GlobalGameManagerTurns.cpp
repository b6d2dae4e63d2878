// The director's turn cycle, the two time bars and the match clock.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Time.h"
#include "match/GlobalGameManager.h"
#include "match/MatchLogger.h"
#include "shell/MatchMode.h"
#include "shell/MatchModes.h"
#include "shell/SavedKeys.h"
#include "teams/OpponentAI.h"

namespace game {

using namespace engine;

// Decides whose turn it is, drains that side's time bar, and ends the match when its clock runs
// out. A turn starts in roundTurnManager, which derives the turn and shoot flags from match.round;
// updateTimeBars reads those flags and, when a bar is empty, moves the round on through
// setNewRound, which starts the next turn. manageGameStatus works apart from that cycle, turning
// the time since the level loaded into the clock and calling the settlement at zero. A finished
// match or a goal in progress keeps new turns from starting.
void GlobalGameManager::roundTurnManager() {
    if (match.gameIsFinished || match.goalHappened) return;
    match.shootHappened = false;
    if (!match.isPenaltyKick) {
        fillTimeBar(1);
        fillTimeBar(2);
    }
    // Odd rounds are side 1's and even ones side 2's; in practice each turn is side 1's, whatever
    // the round.
    bool side1 = practice || match.round % 2 == 1;
    match.playersTurn = side1;
    match.opponentsTurn = !side1;
    match.canShoot = side1;
    match.opponentCanShoot = !side1;
    // In gameMode 1 canShoot stays true on side 2's turn as well, so playersTurn, not canShoot,
    // tells whose turn it is.
    if (match.gameMode == 1) match.canShoot = true;
    if (const ModeRow* row = rowOf(MatchMode::current()); row && row->bothSidesAtOnce)
        match.playersTurn = match.opponentsTurn = match.canShoot = match.opponentCanShoot = true;
    // The label and the digest both come after the flags are final: turnLine reads them, and the
    // journal should hold the turn as it starts.
    if (turnText) turnText->text = turnLine();
    MatchLog::Event turn;
    turn.kind = MatchLog::Kind::Turn;
    turn.ranOut = turnRanOut_;
    turn.digest = MatchLogger::digestNow(match, journal.tick());
    journal.record(turn);
    // Cleared only after it has been recorded, so a timeout marks one turn event and not the next.
    turnRanOut_ = false;
}

// Reads the turn flags, so they must be set first. Both flags together are tested before the rest,
// or a mode where both sides play would show as side 1's turn.
std::string GlobalGameManager::turnLine() const {
    const char* left = "\xE2\x97\x80 ";   // U+25C0, toward side 1's block
    const char* right = " \xE2\x96\xB6";  // U+25B6, toward side 2's
    if (match.playersTurn && match.opponentsTurn) return std::string(left) + "Both play" + right;
    bool two = match.gameMode == 1;
    if (match.isPenaltyKick)
        return match.playersTurn ? std::string(left) + (two ? "Player 1 kicks" : "Your kick")
                                 : std::string(two ? "Player 2 kicks" : "CPU's kick") + right;
    return match.playersTurn ? std::string(left) + (two ? "Player 1" : "Your turn")
                             : std::string(two ? "Player 2" : "CPU's turn") + right;
}

// `_ID` is the side whose turn has ended, not the one that begins: 1 leads to round 2, and 2 to
// round 1.
void GlobalGameManager::setNewRound(int _ID) {
    if (_ID == 2)
        match.round = 1;
    else if (_ID == 1)
        match.round = 2;
    roundTurnManager();
}

void GlobalGameManager::updateTimeBars() {
    if (match.gameIsFinished || match.goalHappened || match.shootHappened) return;
    // Tested before draining, so a bar that empties in one call ends its turn in the next. The
    // return keeps the new turn from losing time in the same call.
    if (p1TimeBarCurrentScale <= 0) {
        p1TimeBarCurrentScale = 0;
        PushUIFill(1, 0);
        turnRanOut_ = true;
        setNewRound(1);
        return;
    }
    if (p2TimeBarCurrentScale <= 0) {
        p2TimeBarCurrentScale = 0;
        PushUIFill(2, 0);
        turnRanOut_ = true;
        setNewRound(2);
        return;
    }
    auto drain = [&](float& current, float init, float shootTime, GameObject* bar, int id,
                     GameObject* other, int otherId) {
        // With a starting scale of 1 and a shootTime of 10, a frame of 0.02 s takes off 0.002, so
        // the bar lasts 10 seconds. The waiting side's bar is shown full meanwhile.
        current -= Time::deltaTime() / shootTime;
        if (bar) {
            Vec3 s = bar->transform().localScale();
            bar->transform().setLocalScale({current, s.y, s.z});
        }
        PushUIFill(id, SafeFrac(current, init));
        if (other) other->transform().setLocalScale({1, 1, 1});
        PushUIFill(otherId, 1);
    };
    if (match.playersTurn)
        drain(p1TimeBarCurrentScale, p1TimeBarInitScale, p1ShootTime, p1TimeBar, 1, p2TimeBar, 2);
    else
        drain(p2TimeBarCurrentScale, p2TimeBarInitScale, p2ShootTime, p2TimeBar, 2, p1TimeBar, 1);
}

// The stored value returns to its initial scale, while the visible bar and its fill go to 1, which
// stands for full.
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
    // An initial scale near zero gives 0 instead of a division, and so does a bar drained slightly
    // below zero. The result stays between 0 and 1.
    if (initial <= 0.0001f || current / initial < 0) return 0;
    return std::min(current / initial, 1.0f);
}

void GlobalGameManager::manageGameStatus() {
    // Clamped before the cast: the clock never shows a negative part, and a frame that jumps
    // past the end still ends the match.
    double left = std::clamp(static_cast<double>(match.gameTimer) - Time::timeSinceLevelLoad(), 0.0,
                             static_cast<double>(rules::longestLeagueMatch));
    // Rounded up, so the clock reads 00 : 01 until the time is truly used up, and 0 means no time
    // is left. For example, 89.2 seconds become 90 and show as 01 : 30.
    auto r = static_cast<int>(std::ceil(left));
    seconds = r % 60;
    minutes = r / 60;
    // A shoot-out shows a fixed 90 : 00 and never ends by the clock, as this branch comes before
    // the test for 0.
    if (match.isPenaltyKick) {
        seconds = 0;
        minutes = 90;
    } else if (r == 0) {
        // Set before the settlement, so no new turn or goal can begin after it. Later calls with
        // the clock at 0 come here again, and settled_ stops them.
        match.gameIsFinished = true;
        manageGameFinishState();
    }
    // The labels change a few times a minute: they are written only then.
    if (minutes * 60 + seconds != shownClock_ || remainingTime.empty()) {
        shownClock_ = minutes * 60 + seconds;
        char clock[32];
        std::snprintf(clock, sizeof clock, "%02d : %02d", minutes, seconds);
        remainingTime = clock;
        if (timeText) timeText->text = remainingTime;
    }
    // The shown scores start at -1, so a score of 0 is written the first time too. The assignment
    // inside the call stores the new score as it is formatted.
    if (playerGoalsText && match.playerGoals != shownPlayerGoals_)
        playerGoalsText->text = std::to_string(shownPlayerGoals_ = match.playerGoals);
    if (opponentGoalsText && match.opponentGoals != shownOpponentGoals_)
        opponentGoalsText->text = std::to_string(shownOpponentGoals_ = match.opponentGoals);
}

}  // namespace game
