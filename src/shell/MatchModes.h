#pragma once

#include <array>
#include <cstdint>

#include "shell/MatchMode.h"
#include "shell/MatchRecord.h"

namespace game {

// Where setup's Start leads: through the CPU's name shuffle to the leagues' cards (league
// play's way), straight to the match, to the shoot-out or to the bracket.
enum class SetupRoute { Shuffle, Match, ShootOut, Tournament };
// What decides a match: goals, up to the goal limit, or a shoot-out's kicks.
enum class GoalRule { UpToTheLimit, ShootOut };
// How long the turn waits after a flick: the standard wait, or crazy mode's shorter one.
enum class TurnPace { Standard, Quick };

// One mode of play, everything the screens and the match read of it. The menu draws a
// button for each row that has one, in the table's order.
struct ModeRow {
    MatchMode::Choice choice;
    // Its button in the menu's row of modes, named after the menu's handler; null for none
    // (single play has the big button above the row).
    const char* menuButton;
    const char* menuCaption;  // what the button says
    const char* setupTitle;   // what setup's screen says it is
    // The five saved mode keys it writes: "GameMode", "IsLeague", "IsCrazyMode",
    // "IsTournament", "IsPenalty".
    std::array<int32_t, 5> keys;
    SetupRoute route;
    const char* cpuDrawLine;  // setup logs it when it draws the CPU's team; null: no draw
    GoalRule goals;
    TurnPace pace;
    bool bothSidesAtOnce;  // both sides flick whenever they like
    RecordMode record;     // the records' row its results count in
    bool resultIsFinal;    // the result panel offers no restart
};

// clang-format off
inline constexpr std::array<ModeRow, 5> kModes{{
    // choice, menu button, caption, setup title, keys,
    //   route, CPU draw line, goals, pace, both at once, records row, final
    {MatchMode::Choice::SinglePlayer, nullptr, "Single Player", "Single player", {0, 1, 0, 0, 0},
     SetupRoute::Shuffle, "Single PlayerSelected", GoalRule::UpToTheLimit, TurnPace::Standard,
     false, RecordMode::League, true},
    {MatchMode::Choice::TwoPlayers, "LoadTwoPlayersMode", "Two Players", "Two players",
     {1, 0, 0, 0, 0},
     SetupRoute::Match, nullptr, GoalRule::UpToTheLimit, TurnPace::Standard,
     false, RecordMode::TwoPlayers, false},
    {MatchMode::Choice::Tournament, "LoadTournamentMode", "Tournament", "Tournament",
     {0, 0, 0, 1, 0},
     SetupRoute::Tournament, nullptr, GoalRule::UpToTheLimit, TurnPace::Standard,
     false, RecordMode::Tournament, true},
    {MatchMode::Choice::Penalty, "LoadPenaltyKicksMode", "Penalties", "Penalty shoot-out",
     {0, 0, 0, 0, 1},
     SetupRoute::ShootOut, "Penalty PlayerSelected", GoalRule::ShootOut, TurnPace::Standard,
     false, RecordMode::ShootOut, false},
    {MatchMode::Choice::Crazy, "LoadCrazyMode", "Crazy", "Crazy mode", {0, 0, 1, 0, 0},
     SetupRoute::Match, "CrazyMode PlayerSelected", GoalRule::UpToTheLimit, TurnPace::Quick,
     true, RecordMode::Crazy, false},
}};
// clang-format on

const ModeRow& rowOf(MatchMode::Choice choice);
// The row a mode's keys are: the row they match, or else, for keys no button writes, the
// first of the tournament, the shoot-out, crazy mode and two players whose key is set, then
// single play's league if its key is; null when none is.
const ModeRow* rowOf(const MatchMode& mode);

}  // namespace game
