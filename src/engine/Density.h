#pragma once

namespace engine {

// How many screen pixels make one density-independent pixel (dp: 1/160 inch) on a device
// whose screen is `width` by `height` pixels, when the platform does not say: a tablet's
// (under 3:2) has a short side of about 768 dp, a laptop's (a short side of 721 to 900
// pixels, under 2:1) is at 1, and any other is a phone's, whose short side is nearest 390 dp
// at one of the densities phones are made with (1, 1.5, 2, 2.625, 3, 3.5, 4).
float phoneLikeDensity(int width, int height);

// The least a finger needs, in dp, each way: what every touch target measures at least.
inline constexpr float kFingerDp = 48;

}  // namespace engine
