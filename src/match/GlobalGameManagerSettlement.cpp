// The end of a match: the final whistle, the result panel, and what the result pays.
#include <algorithm>

#include "ads/AdsManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "match/Achievements.h"
#include "match/GlobalGameManager.h"
#include "match/MatchLogger.h"
#include "modes/LeagueManager.h"
#include "shell/Coins.h"
#include "shell/MatchMode.h"
#include "shell/MatchModes.h"
#include "shell/Notice.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "shell/SavedMatchLogs.h"
#include "teams/FormationManager.h"

namespace game {

using namespace engine;

// Closes a match once, whether the clock or the goal limit ended it: settled_ turns later calls
// away, so nothing is paid or recorded twice. The end goes into the journal first, then the panel
// opens, and the game mode picks the settlement against the CPU or the one for two players. Each
// settlement gathers its changes in one transaction and passes it to commitWithRecord, which adds
// the match record and commits. A refused save against the CPU stops the closing early, before the
// result can become final.
void GlobalGameManager::manageGameFinishState() {
    if (settled_) return;
    settled_ = true;
    MatchLog::Event end;
    end.kind = MatchLog::Kind::End;
    end.digest = MatchLogger::digestNow(match, journal.tick());
    // Clamped before the cast, since a negative count would wrap to a huge unsigned number.
    end.goals1 = static_cast<uint32_t>(std::max(match.playerGoals, 0));
    end.goals2 = static_cast<uint32_t>(std::max(match.opponentGoals, 0));
    journal.record(end);
    playSfx(finishWistle);
    Debug::log("GAME IS FINISHED.");
    if (gameStatusPlane) gameStatusPlane->setActive(true);
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitialAd();
    if (match.gameMode == 0) {
        // On a refused save the restart buttons stay and resultIsFinal_ remains false.
        if (!settleAgainstCpu()) return;
    } else if (match.gameMode == 1) {
        settleTwoPlayers();
    }
    const ModeRow* row = rowOf(MatchMode::current());
    if (match.gameMode == 0 && row && row->resultIsFinal) {
        resultIsFinal_ = true;
        for (GameObject* restart : restartButtons)
            if (restart) restart->setActive(false);
    }
}

// `picture` indexes statusModes: 0 is a win over the CPU, 1 a loss to it, 2 and 3 a win for player
// 1 or 2, and 4 a draw. When the list is too short the old sprite stays, but the clip still plays.
void GlobalGameManager::showResult(int picture, const ClipRef& clip) {
    if (statusTextureObject && picture < static_cast<int>(statusModes.size()))
        statusTextureObject->sprite = statusModes[static_cast<size_t>(picture)];
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playEffect(clip);
}

// The level goes up by one whatever the result; only `result` tells a win (1) from a loss or a
// draw (both 0). Nothing is stored until the caller's transaction commits.
void GlobalGameManager::tournamentStep(Prefs::Transaction& saved, int result) {
    if (!MatchMode::current().tournament()) return;
    saved.setInt(keys::TorunamentMatchResult, result);
    addToSavedCount(saved, keys::TorunamentLevel, 1);
}

// With 0 coins the text is still written, but its line is hidden.
void GlobalGameManager::showPay(int coins) {
    if (matchPay) matchPay->text = "+" + std::to_string(coins) + " coins";
    if (matchPayLine) matchPayLine->setActive(coins > 0);
}

bool GlobalGameManager::settleAgainstCpu() {
    // The win, the pay and the tournament's step are saved together, or none of them is.
    Prefs::Transaction saved;
    int paid = 0;
    // Passing the goal limit wins at once; otherwise the higher score does. Equal scores within
    // the limit fall through to the draw.
    if (match.playerGoals > match.goalLimit || match.playerGoals > match.opponentGoals) {
        Debug::log("Player 1 is the winner!!");
        showResult(0, WinClip);
        addToSavedCount(saved, keys::PlayerWins, 1);
        tournamentStep(saved, 1);
        // A league win pays the league's own prize in place of winCoins. A prize of 0 is valid and
        // pays nothing, without an error.
        if (MatchMode::current().league()) {
            Debug::log("LeaguePrize: " + std::to_string(leaguePrize));
            if (leaguePrize >= 0) {
                addCoins(saved, leaguePrize);
                paid = leaguePrize;
            } else  // a win never takes coins away
                Debug::logErrorOncePerScene("The saved \"LeaguePrize\" " +
                                            std::to_string(leaguePrize) +
                                            " is below 0; the win pays nothing");
        } else {
            addCoins(saved, rules::winCoins);
            paid = rules::winCoins;
        }
    } else if (match.opponentGoals > match.goalLimit || match.opponentGoals > match.playerGoals) {
        Debug::log("CPU is the winner!!");
        showResult(1, FailedClip);
        tournamentStep(saved, 0);
    } else {
        Debug::log("(Single Player) We have a Draw!");
        showResult(4, FailedClip);
        tournamentStep(saved, 0);
    }
    // The picture and the clip have already been shown by now; a refusal holds back only the
    // continue button and the pay line.
    if (commitWithRecord(saved) == SaveResult::Refused) {
        // Nothing was recorded: no stage to continue from, nothing to play again for.
        Notice::say("This result could not be saved");
        return false;
    }
    if (MatchMode::current().tournament() && continueTournamentBtn)
        continueTournamentBtn->setActive(true);
    showPay(paid);
    return true;
}

// The outcome is taken before the commit, so the tournament level it reads is tested before this
// match's step is stored. Achievements are worked out after recordMatch has added the match to
// `saved`, and are announced only once the commit wasn't refused.
SaveResult GlobalGameManager::commitWithRecord(Prefs::Transaction& saved) {
    MatchOutcome o = outcome();
    recordMatch(saved, o);
    // A replayed match isn't kept again, and a log is kept only when the journal has its end,
    // which manageGameFinishState records before settling.
    if (!journal.replaying() && journal.ended()) keepMatchLog(saved, journal.played());
    std::vector<Achievement> earned = earnedByMatch(saved, o);
    SaveResult result = saved.commit();
    if (result != SaveResult::Refused)
        for (Achievement a : earned) announce(a);
    return result;
}

MatchOutcome GlobalGameManager::outcome() const {
    const MatchMode& mode = MatchMode::current();
    MatchOutcome o;
    o.mode = recordModeOf(mode);
    o.goalsFor = match.playerGoals;
    o.goalsAgainst = match.opponentGoals;
    o.flicks = match.playerPasses + match.playerShoots;
    o.shotsOnTarget = match.playerShootToGate;
    o.goalsFromOwnHalf = match.playerGoalsFromOwnHalf;
    if (mode.league()) {
        int league = Prefs::getInt(keys::LeagueID, -1);
        // An id outside 0 to totalLeagues - 1 becomes -1, as does a missing one, so the record
        // gets no league that doesn't exist. The formation below is checked the same way.
        o.leagueId = league >= 0 && league < LeagueManager::totalLeagues ? league : -1;
    }
    // The final is the stage after the semi-finals (0 quarter-finals, 1 semi-finals, 2 final).
    o.tournamentWon = mode.tournament() && match.playerGoals > match.opponentGoals &&
                      Prefs::getInt(keys::TorunamentLevel, 0) == 2;
    int formation = Prefs::getInt(keys::PlayerFormation, 0);
    o.formation = formation >= 0 && formation < FormationManager::formations ? formation : -1;
    o.largestDeficit = match.playerLargestDeficit;
    // Each 0 among side 2's kicks counts as a save: results of 1, 0, 0 give 2.
    if (match.isPenaltyKick)
        for (int kick : match.p2ResultArray) o.saves += kick == 0;
    return o;
}

// Pays no coins and steps no tournament; only the match record is saved. A refused save is
// announced, but the result is still shown, and the goals alone decide it.
void GlobalGameManager::settleTwoPlayers() {
    Prefs::Transaction saved;
    if (commitWithRecord(saved) == SaveResult::Refused)
        Notice::say("This result could not be saved");
    if (match.playerGoals > match.opponentGoals) {
        Debug::log("Player 1 is the winner!!");
        showResult(2, WinClip);
    } else if (match.playerGoals == match.opponentGoals) {
        Debug::log("(Two-Player) We have a Draw!");
        showResult(4, FailedClip);
    } else {
        Debug::log("Player 2 is the winner!!");
        showResult(3, WinClip);
    }
}

}  // namespace game
