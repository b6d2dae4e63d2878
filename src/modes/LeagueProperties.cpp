/*
 * Fills a league card's labels from its numbers when the card starts; a label left null is
 * skipped.
 */
#include "modes/LeagueProperties.h"

#include <string>

namespace game {

void LeagueProperties::start() {
    if (leagueEntreFeeUI) leagueEntreFeeUI->text = "Entry fee: " + std::to_string(leagueEntryfee);
    if (leaguePrizeUI) leaguePrizeUI->text = "Prize: " + std::to_string(leaguePrize);
    if (leagueDurationUI)
        leagueDurationUI->text = "Duration: " + std::to_string(leagueDuration) + " Sec";
}

}  // namespace game
