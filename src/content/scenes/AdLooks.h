#pragma once

#include "sdk/HouseAds.h"

namespace content {

// How the house adverts look: full-screen posters of the game's own art (a mode, a team, a
// field) with an "Ad" tag, a count-down and a close button always in the top right corner;
// banners along the top and bottom edges; the consent dialog.
sdk::HouseAdLooks houseAdLooks();

}  // namespace content
