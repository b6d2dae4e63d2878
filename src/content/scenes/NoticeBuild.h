#pragma once

namespace content {

// The run-wide notice: a message over every screen, near its bottom edge.
void buildNotice();
// The run-wide announcement of an earned achievement, at the top of the screen.
void buildAchievementToast();

}  // namespace content
