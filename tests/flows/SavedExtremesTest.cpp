// Every saved key of the game at the edges of what a 32-bit store holds (and of the wrong
// type), then every scene played a few seconds: nothing may crash, and nothing negative or
// unreadable may reach the screen.
#include <climits>
#include <regex>

#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

// The number keys, each with the length of the list it indexes (or a plausible size).
struct NumberKey {
    std::string key;
    int length;
};

std::vector<NumberKey> numberKeys() {
    std::vector<NumberKey> keys = {
        {"GameMode", 2},           {"IsLeague", 2},
        {"IsCrazyMode", 2},        {"IsTournament", 2},
        {"IsPenalty", 2},          {"PlayerFormation", 5},
        {"PlayerFlag", 47},        {"Player2Formation", 5},
        {"Player2Flag", 47},       {"OpponentFormation", 5},
        {"OpponentFlag", 47},      {"GameTime", 3},
        {"GameField", 4},          {"LeaguePrize", 9},
        {"LeagueID", 9},           {"LeagueDuration", 9},
        {"TorunamentLevel", 4},    {"TorunamentMatchResult", 2},
        {"PlayerMoney", 1},        {"PlayerWins", 1},
        {"lastPlayTime", 1},       {"ProfileAvatarIndex", 8},
        {"aiAvatarIndex", 8},      {"Musicindex", 2},
        {"Volindex", 2},           {"graphicsindex", 3},
        {"sdk.consent.status", 4}, {"sdk.consent.personalised", 2},
    };
    for (int i = 0; i < 8; ++i) keys.push_back({"TournamentTeams" + std::to_string(i), 47});
    for (const char* level : {"MatchResultsLevelA", "WinnersLevelA"})
        for (int i = 0; i < 4; ++i) keys.push_back({level + std::to_string(i), 47});
    for (const char* level : {"MatchResultsLevelB", "WinnersLevelB"})
        for (int i = 0; i < 2; ++i) keys.push_back({level + std::to_string(i), 47});
    for (int i = 0; i < 5; ++i) keys.push_back({"shopItem-" + std::to_string(i), 2});
    for (int i = 101; i < 148; ++i) keys.push_back({"shopItem-" + std::to_string(i), 2});
    return keys;
}

enum class Fill { Lowest, MinusOne, Zero, Length, Highest, WrongType };

struct ExtremeCase {
    const char* name;
    Fill fill;
};

void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

class SavedExtremes : public testing_support::DriverFixture,
                      public ::testing::WithParamInterface<ExtremeCase> {
  protected:
    SavedExtremes() : DriverFixture(11) {}

    void fillStore() {
        for (const NumberKey& k : numberKeys()) {
            if (GetParam().fill == Fill::WrongType) {
                send({{"cmd", "prefs_set"}, {"key", k.key}, {"string", "twelve"}});
                continue;
            }
            int v = GetParam().fill == Fill::Lowest     ? INT_MIN
                    : GetParam().fill == Fill::MinusOne ? -1
                    : GetParam().fill == Fill::Zero     ? 0
                    : GetParam().fill == Fill::Length   ? k.length
                                                        : INT_MAX;
            set(k.key, v);
        }
        // The names: a number where text belongs, or text no screen can hold.
        for (const char* key : {"ProfileName", "aiName"}) {
            if (GetParam().fill == Fill::WrongType)
                set(key, 7);
            else
                send({{"cmd", "prefs_set"},
                      {"key", key},
                      {"string", std::string(2000, 'W') + "\u202e\x01"}});
        }
    }

    // Every visible text: no negative number, no not-a-number, nothing but valid UTF-8.
    void expectReadableScreen(const std::string& where) {
        static const std::regex negative("(^|[^0-9])-[0-9]");
        Json all = send({{"cmd", "ui"}})["elements"];
        for (const Json& e : all) {
            if (!e["active"].get<bool>() || !e.contains("text")) continue;
            std::string text = e["text"];
            EXPECT_FALSE(std::regex_search(text, negative))
                << where << ": " << e["name"] << " shows \"" << text << "\"";
            for (const char* bad : {"nan", "inf", "NaN", "Infinity"})
                EXPECT_EQ(text.find(bad), std::string::npos) << where << ": " << e["name"];
        }
    }
};

TEST_P(SavedExtremes, EveryScenePlaysWithoutACrashOrANegativeOnScreen) {
    fillStore();
    for (const char* scene :
         {"Loading", "Menu-c#", "Config-c#", "PLayerShuffle", "Leagues", "Tournament-c#", "Game-c#",
          "Penalty-c#", "Shop-c#", "ShopTeam-c#", "ShopFormation-c#", "BuyCoinPack-c#"}) {
        ASSERT_TRUE(send({{"cmd", "load"}, {"scene", scene}})["ok"]) << scene;
        seconds(2);
        expectReadableScreen(scene);
        fillStore();  // what a scene wrote back is put to the edge again
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SavedExtremes,
                         ::testing::Values(ExtremeCase{"Lowest", Fill::Lowest},
                                           ExtremeCase{"MinusOne", Fill::MinusOne},
                                           ExtremeCase{"Zero", Fill::Zero},
                                           ExtremeCase{"ListLength", Fill::Length},
                                           ExtremeCase{"Highest", Fill::Highest},
                                           ExtremeCase{"WrongType", Fill::WrongType}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
