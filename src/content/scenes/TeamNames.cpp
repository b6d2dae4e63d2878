/*
 * Turns team and league ids into display names through two fixed tables in which the position is
 * the id, so reordering a table renames teams or leagues. Single lookups return views of string
 * literals, which stay valid for the whole run and need no freeing. The full team list goes
 * through the single lookup for each id and copies the results into strings the caller owns.
 */
#include "content/scenes/TeamNames.h"

#include <array>
#include <iterator>

#include "content/art/Flags.h"

namespace content {

std::string_view teamName(int team) {
    // The array's size is kTeamCount, so a surplus name fails to compile, while a shortfall
    // compiles and leaves empty names at the end.
    static constexpr std::array<std::string_view, kTeamCount> names = {
        "Harbour Town", "Sky Rovers",   "Iron Valley", "North Wolves", "Red Foxes",
        "Cliffside",    "Pine Rangers", "Lakeside",    "Stormborn",    "Old Mill",
        "Silver Bay",   "Oak Park",     "Granite",     "Blue Herons",  "Sunvale",
        "Kingsbridge",  "River Otters", "Ashford",     "Thunder Hill", "Westgate",
        "Coral Coast",  "Highmoor",     "Eastfield",   "Amber Lions",  "Frostpeak",
        "Meadowbank",   "Black Swans",  "Copper Town", "Redcliff",     "Saltmarsh",
        "Greenhaven",   "Falcon Crest", "Stonebridge", "Golden Stags", "Mistwood",
        "Ravenholt",    "Brightwater",  "Hollow Oak",  "Dragonfly",    "Seaview",
        "Marble Reach", "Windmere",     "Ironclad",    "Little Ferns", "Emberfield",
        "Crow Lane",    "Northstar"};
    return team >= 0 && team < kTeamCount ? names[static_cast<size_t>(team)] : names[0];
}

std::vector<std::string> allTeamNames() {
    std::vector<std::string> names;
    for (int t = 0; t < kTeamCount; ++t) names.emplace_back(teamName(t));
    return names;
}

std::string_view leagueName(int league) {
    static constexpr std::string_view names[] = {"Park League",   "Sunday League", "District Cup",
                                                 "County League", "National Cup",  "Continental",
                                                 "Masters",       "Elite League",  "Legends"};
    // Taken from the table, so the range check below follows when a league is added.
    constexpr int count = static_cast<int>(std::size(names));
    return names[league >= 0 && league < count ? league : 0];
}

}  // namespace content
