/*
 * Finds a mode's row in kModes, by menu choice or by its keys.
 */
#include "shell/MatchModes.h"

namespace game {

const ModeRow& rowOf(MatchMode::Choice choice) {
    for (const ModeRow& row : kModes)
        if (row.choice == choice) return row;
    return kModes[0];
}

const ModeRow* rowOf(const MatchMode& mode) {
    for (const ModeRow& row : kModes)
        if (MatchMode::of(row.choice) == mode) return &row;
    using C = MatchMode::Choice;
    // Keys {1, 0, 0, 1, 0} equal no row's and come out as Tournament, because it is tested before
    // two players.
    if (mode.tournament()) return &rowOf(C::Tournament);
    if (mode.penalty()) return &rowOf(C::Penalty);
    if (mode.crazy()) return &rowOf(C::Crazy);
    if (mode.twoPlayers()) return &rowOf(C::TwoPlayers);
    if (mode.league()) return &rowOf(C::SinglePlayer);
    // Five zeros end here, as single play's row needs "IsLeague" 1.
    return nullptr;
}

}  // namespace game
