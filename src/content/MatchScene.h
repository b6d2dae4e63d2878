#pragma once

namespace content {

// Builds "Game-c#", the match scene.
void buildMatchScene();

}  // namespace content
