#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

// The name a team goes by on its shop card; an id outside 0..46 gets team 0's.
std::string_view teamName(int team);
// Every team's name, by team id: the lists the screens' components are handed.
std::vector<std::string> allTeamNames();
// The name of a league on its card and in the record; an id outside 0..8 gets league 0's.
std::string_view leagueName(int league);

}  // namespace content
