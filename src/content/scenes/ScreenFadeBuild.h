#pragma once

namespace content {

// The run-wide veil between scenes, over every screen and under the adverts.
void buildScreenFade();

}  // namespace content
