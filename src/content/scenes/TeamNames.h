#pragma once

#include <string_view>

namespace content {

// The name a team goes by on its shop card; an id outside 0..46 gets team 0's.
std::string_view teamName(int team);

}  // namespace content
