#pragma once

namespace content {

// The run-wide notice: a message over every screen, near its bottom edge.
void buildNotice();

}  // namespace content
