#pragma once

namespace content {

// Builds "Game-c#", the match scene.
void buildMatchScene();
// Builds "Penalty-c#", the shoot-out: one unit a side and both goal triggers in one goal.
void buildPenaltyScene();

}  // namespace content
