#pragma once

namespace game {
class AdsManager;
}

namespace content {

// The run-wide ad coordinator, as the loading scene makes it: the house ad networks and the
// consent prompt behind it, and its three overlay canvases. A second copy gives way to the
// first.
void buildAdCoordinator();
// Wires the coordinator's calls to the screens that take them: the coin shop, the profile
// panel and the loading screen, each found among the loaded objects when it is called.
void connectAdCoordinator(game::AdsManager& ads);

}  // namespace content
