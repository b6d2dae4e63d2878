#pragma once

#include <array>

// The rules of one match that a reader looks up: lengths, turns, waits, goals and rewards.
namespace game::rules {

// Match length in seconds by the saved "GameTime" index; other indices play the first.
inline constexpr std::array<float, 3> matchLengths = {180, 300, 480};
// A league's own length, in seconds, must lie in this range.
inline constexpr int shortestLeagueMatch = 1, longestLeagueMatch = 24 * 60 * 60;
// A side's turn lasts this long plus its team's extra time.
inline constexpr float baseTurnTime = 15;
// After a flick the turn passes this long later (crazy mode: the shorter wait), plus the
// hand-over pause.
inline constexpr float shotWait = 3;
inline constexpr float crazyShotWait = 1;
inline constexpr float handoverPause = 0.5f;
// The start whistle sounds this long after kick-off.
inline constexpr float startWhistleDelay = 1.5f;
// A side that passes this many goals wins at once.
inline constexpr int goalLimit = 10;
// Coins for beating the CPU outside a league, which pays its own prize.
inline constexpr int winCoins = 100;

}  // namespace game::rules
