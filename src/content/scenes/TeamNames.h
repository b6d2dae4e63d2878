#pragma once

#include <string_view>

namespace content {

// The name a team goes by on its shop card; an id outside 0..46 gets team 0's.
std::string_view teamName(int team);
// The name of a league on its card and in the record; an id outside 0..8 gets league 0's.
std::string_view leagueName(int league);

}  // namespace content
