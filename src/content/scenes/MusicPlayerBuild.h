#pragma once

namespace content {

// The run-wide music and sound player, as the loading scene makes it.
void buildMusicPlayer();

}  // namespace content
