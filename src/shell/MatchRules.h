#pragma once

#include <array>

#include "engine/Math.h"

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

// The goal aftermath, in seconds of game time: the banner stands between its slides in and
// out (with no banner, the whole of that is one wait), then the units and ball are set back,
// the ball's trail returns a second later and the next turn two seconds after that.
inline constexpr float goalBannerStands = 0.75f;
inline constexpr float goalWithoutBanner = 1.75f;
inline constexpr float goalBannerStays = 1.5f;  // the copy is destroyed this long after
inline constexpr float trailAfterReset = 1;
inline constexpr float kickOffAfterTrail = 2;

// The shoot-out's spots on the pitch: the kicker's, the keeper's and the ball's.
inline constexpr engine::Vec3 penaltyKickerSpot{0, -1, -0.5f};
inline constexpr engine::Vec3 penaltyKeeperSpot{13, -1, -0.5f};
inline constexpr engine::Vec3 penaltyBallSpot{5, -1, -0.5f};

}  // namespace game::rules
