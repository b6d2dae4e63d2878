/*
 * Fills the end-of-match panel once, at start, with flags, team names and counters, and publishes
 * the counter labels' text.
 */
#include "menus/GameSummaryManager.h"

#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "shell/MatchMode.h"
#include "shell/SavedKeys.h"
#include "teams/PlayerAI.h"

namespace game {

using namespace engine;

// Copies the values as they stand at the call, so later changes to the counters need another call.
// Labels and images that are not set are skipped.
void GameSummaryManager::showSummary() {
    int first = Prefs::getInt(keys::PlayerFlag, 0);
    if (uiP1Flag) uiP1Flag->sprite = PlayerAI::flagFor(availableFlags, first);
    // The setup screen saves side 2 under both keys; a tournament reads the opponent's, other
    // modes the second player's.
    int second = MatchMode::current().tournamentKey() != 0 ? Prefs::getInt(keys::OpponentFlag, 0)
                                                           : Prefs::getInt(keys::Player2Flag, 0);
    if (uiP2Flag) uiP2Flag->sprite = PlayerAI::flagFor(availableFlags, second);
    // The name of the team whose flag shows; a bad id (reported with the flag) names none.
    auto name = [this](Text* label, int team) {
        // The sign is tested before the cast, since -1 as a size_t would be a huge index.
        bool known = team >= 0 && team < static_cast<int>(teamNames.size());
        if (label) label->text = known ? teamNames[static_cast<size_t>(team)] : "";
    };
    name(uiP1TeamName, first);
    name(uiP2TeamName, second);
    auto show = [](Text* label, int value) {
        if (label) label->text = std::to_string(value);
    };
    show(uiP1Goals, match().playerGoals);
    show(uiP2Goals, match().opponentGoals);
    show(uiP1Pass, match().playerPasses);
    show(uiP2Pass, match().opponentPasses);
    show(uiP1Shoots, match().playerShoots);
    show(uiP2Shoots, match().opponentShoots);
    show(uiP1ShootsToGate, match().playerShootToGate);
    show(uiP2ShootsToGate, match().opponentShootToGate);
}

// Publishes the text the labels show, not the counters behind them; a missing label publishes
// nothing.
void GameSummaryManager::publishState(PublishedState& s) const {
    auto put = [&](const char* name, const Text* label) {
        if (label) s.set(name, label->text);
    };
    put("uiP1Goals", uiP1Goals);
    put("uiP2Goals", uiP2Goals);
    put("uiP1Pass", uiP1Pass);
    put("uiP2Pass", uiP2Pass);
    put("uiP1Shoots", uiP1Shoots);
    put("uiP2Shoots", uiP2Shoots);
    put("uiP1ShootsToGate", uiP1ShootsToGate);
    put("uiP2ShootsToGate", uiP2ShootsToGate);
}

}  // namespace game
