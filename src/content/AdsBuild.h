#pragma once

namespace content {

// The run-wide ad coordinator, as the loading scene makes it: the house ad networks and the
// consent prompt behind it, and its three overlay canvases. A second copy gives way to the
// first.
void buildAdCoordinator();

}  // namespace content
