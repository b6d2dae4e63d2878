#pragma once

namespace content {

// Builds "Game-c#", the match scene.
void buildMatchScene();
// Builds "Penalty-c#", the shoot-out: one unit a side and both goal triggers in one goal.
void buildPenaltyScene();
// Builds "Lesson", the first lesson: a practice match with the lesson's guide over it.
void buildLessonScene();

}  // namespace content
