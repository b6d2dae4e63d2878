#pragma once

// What the random-input run and the saved-extremes sweep play through, scene by scene, kept
// here so that EverySceneTest holds them (and the screen sweeps, EveryScreen.h) to the
// game's scene list.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct MonkeyCase {
    const char* name;
    const char* scene;
    std::vector<std::pair<const char*, int>> keys;  // the mode, as the menu writes it
};

inline void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << c.name;
}

inline const std::vector<MonkeyCase>& monkeyCases() {
    static const std::vector<MonkeyCase> cases = {
        {"Loading", "Loading", {}},
        {"Menu", "Menu-c#", {}},
        {"Setup", "Config-c#", {}},
        {"Shuffle", "PLayerShuffle", {}},
        {"Leagues", "Leagues", {{"PlayerMoney", 5000}}},
        {"Tournament", "Tournament-c#", {{"IsTournament", 1}}},
        {"SinglePlayer", "Game-c#", {{"GameMode", 0}}},
        {"TwoPlayers", "Game-c#", {{"GameMode", 1}}},
        {"Crazy", "Game-c#", {{"GameMode", 0}, {"IsCrazyMode", 1}}},
        {"League", "Game-c#", {{"IsLeague", 1}, {"LeagueDuration", 60}}},
        {"Penalty", "Penalty-c#", {{"IsPenalty", 1}}},
        {"Shop", "Shop-c#", {{"PlayerMoney", 100000}}},
        {"TeamShop", "ShopTeam-c#", {{"PlayerMoney", 100000}}},
        {"FormationShop", "ShopFormation-c#", {{"PlayerMoney", 100000}}},
        {"CoinShop", "BuyCoinPack-c#", {}},
        {"Lesson", "Lesson", {}},
        {"Records", "Records", {{"Record.league.played", 3}}},
        {"ShortMatch", "Game-c#", {{"IsLeague", 1}, {"LeagueDuration", 3}}},
    };
    return cases;
}

inline const std::vector<const char*>& extremesScenes() {
    static const std::vector<const char*> scenes = {
        "Loading",          "Menu-c#",        "Config-c#",  "PLayerShuffle", "Leagues",
        "Tournament-c#",    "Game-c#",        "Penalty-c#", "Shop-c#",       "ShopTeam-c#",
        "ShopFormation-c#", "BuyCoinPack-c#", "Lesson",     "Records"};
    return scenes;
}

}  // namespace testing_support
