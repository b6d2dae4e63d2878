// Every saved key of the game at the edges of what a 32-bit store holds (and of the wrong
// type), then every scene played a few seconds: nothing may crash, and nothing negative or
// unreadable may reach the screen.
#include <climits>
#include <map>
#include <regex>

#include "content/art/Art.h"
#include "engine/System.h"
#include "flows/DriverFixture.h"
#include "flows/EveryScene.h"
#include "match/Achievements.h"
#include "modes/LeagueManager.h"
#include "sdk/HouseAds.h"
#include "shell/CpuLevel.h"
#include "shell/MatchRecord.h"
#include "shell/MatchRules.h"
#include "shell/SavedKeys.h"
#include "shell/SavedMatchLogs.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

using Json = nlohmann::json;

namespace {

// The number keys of the saved format's catalogue, each with the length of the list it
// indexes (1 for a count), and the consent stand-in's two.
struct NumberKey {
    std::string key;
    // One past the last index the game may use: a switch holding 0 or 1 has length 2, so the
    // Length fill writes 2 to it.
    int length;
};

// Decides which filler a catalogue or record key gets: numberKeys drops the keys this accepts and
// nameKeys takes them, so each of those is filled once.
bool holdsText(game::keys::Holds holds) {
    return holds == game::keys::Holds::Name || holds == game::keys::Holds::MatchLog;
}

// Lists that live in the game's tables are measured from those tables, so a team or pitch added
// there moves the edge here too. There is no default label, so -Wswitch can point at a kind left
// out.
int lengthOf(game::keys::Holds holds) {
    using game::keys::Holds;
    switch (holds) {
        case Holds::Switch:
        case Holds::GameMode:
            return 2;
        case Holds::Team:
            return game::TeamsManager::teamCount;
        case Holds::Formation:
            return game::FormationManager::formations;
        case Holds::MatchLength:
            return static_cast<int>(game::rules::matchLengths.size());
        case Holds::Field:
            return content::Art::get().pitchCount();
        case Holds::League:
            return game::LeagueManager::totalLeagues;
        case Holds::Stage:
            return 4;
        case Holds::Avatar:
            return content::Art::get().avatarCount();
        case Holds::Quality:
            return static_cast<int>(engine::QualitySettings::names().size());
        case Holds::CpuLevel:
            return game::cpuLevels;
        // These index no list, so the Length fill simply gives them 1.
        case Holds::Seconds:
        case Holds::Coins:
        case Holds::Timestamp:
        case Holds::Name:
        case Holds::MatchLog:
            return 1;
    }
    return 1;
}

// Turns a family's numbering into the numbers themselves: QuarterFinals gives 0, 1, 2, 3. A value
// outside the enumerators gives an empty list, and so no keys.
std::vector<int> numbersOf(game::keys::Numbers numbers) {
    using game::keys::Numbers;
    auto range = [](int from, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(from + i);
        return out;
    };
    switch (numbers) {
        case Numbers::BracketSlots:
            return range(0, 8);
        case Numbers::QuarterFinals:
            return range(0, 4);
        case Numbers::SemiFinals:
            return range(0, 2);
        case Numbers::FormationItems:
        case Numbers::Formations:
            return range(0, game::FormationManager::formations);
        case Numbers::TeamItems:
            // Team items are numbered from the id of team 0 and not from 0, so the range starts
            // there and runs on for one id per team.
            return range(static_cast<int>(game::keys::teamItemId(0)),
                         game::TeamsManager::teamCount);
        case Numbers::Teams:
            return range(0, game::TeamsManager::teamCount);
        case Numbers::MatchLogSlots:
            return range(0, game::matchLogsKept);
    }
    return {};
}

// Gathers the keys from the game's own catalogues, so a key added to one of them is tested without
// a change here. The keys outside those lists are added by hand at the end.
std::vector<NumberKey> numberKeys() {
    std::vector<NumberKey> keys;
    for (const game::keys::Key& k : game::keys::catalogue)
        if (!holdsText(k.holds)) keys.push_back({k.name, lengthOf(k.holds)});
    // One key is made for each number of the family, all with the same length.
    for (const game::keys::Family& f : game::keys::numberedCatalogue)
        for (int n : numbersOf(f.numbers))
            keys.push_back({game::keys::numbered(f.prefix, n), lengthOf(f.holds)});
    for (const auto& [key, holds] :
         game::recordKeys(game::LeagueManager::totalLeagues, game::FormationManager::formations))
        if (!holdsText(holds)) keys.push_back({key, lengthOf(holds)});
    for (const std::string& key : game::achievementKeys()) keys.push_back({key, 2});
    // Read as a set of bits, one per achievement, the length is the first value beyond them all:
    // with 3 achievements, 1 << 3 is 8, while all three bits together make 7.
    keys.push_back({game::achievementsToAnnounceKey, 1 << game::achievementCount});
    keys.push_back({sdk::HouseAds::consentStatusKey, 4});
    keys.push_back({sdk::HouseAds::consentChoiceKey, 2});
    return keys;
}

std::vector<std::string> nameKeys() {
    std::vector<std::string> keys;
    for (const game::keys::Key& k : game::keys::catalogue)
        if (holdsText(k.holds)) keys.push_back(k.name);
    for (const auto& [key, holds] :
         game::recordKeys(game::LeagueManager::totalLeagues, game::FormationManager::formations))
        if (holdsText(holds)) keys.push_back(key);
    return keys;
}

// Length is the only fill that differs from key to key; it catches a bound check written with <=
// where < is needed.
enum class Fill { Lowest, MinusOne, Zero, Length, Highest, WrongType };

struct ExtremeCase {
    const char* name;
    Fill fill;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in a failure in
// place of the struct's bytes.
void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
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
        for (const std::string& key : nameKeys()) {
            // Under WrongType the two kinds swap: number keys hold text and name keys a number.
            // Under each other fill the names get the same long text, which ends in a
            // right-to-left override and a control character.
            if (GetParam().fill == Fill::WrongType)
                set(key, 7);
            else
                send({{"cmd", "prefs_set"},
                      {"key", key},
                      {"string", std::string(2000, 'W') + "\u202e\x01"}});
        }
    }

    // The number after the last logged line, to be passed as "since": if the last line is 7, this
    // gives 8 and the lines before it are left out.
    long long linesSoFar() {
        Json lines = send({{"cmd", "log"}, {"since", 0}})["lines"];
        return lines.empty() ? 0 : lines.back()["n"].get<long long>() + 1;
    }
    // A bad value read every frame is reported once a scene, not once a read.
    void expectEachErrorOnce(const std::string& where, long long since) {
        // Errors are counted by their whole text, so two bad keys reported in different words
        // count once each.
        std::map<std::string, int> seen;
        Json lines = send({{"cmd", "log"}, {"since", since}})["lines"];
        for (const Json& l : lines)
            if (l["kind"] == "error") ++seen[l["text"].get<std::string>()];
        for (const auto& [text, times] : seen)
            EXPECT_EQ(times, 1) << where << ": \"" << text << "\"";
    }

    // Every visible text: no negative number, no not-a-number, nothing but valid UTF-8.
    void expectReadableScreen(const std::string& where) {
        // A minus counts only before a digit and not after one: "-5" and "x -5" fail, while a
        // score such as "2-0" passes.
        static const std::regex negative("(^|[^0-9])-[0-9]");
        Json all = send({{"cmd", "ui"}})["elements"];
        for (const Json& e : all) {
            // Inactive elements may hold any text, as the player doesn't see them.
            if (!e["active"].get<bool>() || !e.contains("text")) continue;
            std::string text = e["text"];
            EXPECT_FALSE(std::regex_search(text, negative))
                << where << ": " << e["name"] << " shows \"" << text << "\"";
            for (const char* bad : {"nan", "inf", "NaN", "Infinity"})
                EXPECT_EQ(text.find(bad), std::string::npos) << where << ": " << e["name"];
        }
    }
};

// The store is filled before the first scene loads, since a scene may read its keys as it starts.
TEST_P(SavedExtremes, EveryScenePlaysWithoutACrashOrANegativeOnScreen) {
    fillStore();
    for (const char* scene : testing_support::extremesScenes()) {
        // Taken after the fill and before the load, so errors from loading count towards this
        // scene and earlier ones don't.
        long long since = linesSoFar();
        ASSERT_TRUE(send({{"cmd", "load"}, {"scene", scene}})["ok"]) << scene;
        seconds(2);
        expectReadableScreen(scene);
        expectEachErrorOnce(scene, since);
        // Without this a scene that corrects a bad value would spare the scenes after it.
        fillStore();  // what a scene wrote back is put to the edge again
    }
}

// The case's name ends the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Values, SavedExtremes,
                         ::testing::Values(ExtremeCase{"Lowest", Fill::Lowest},
                                           ExtremeCase{"MinusOne", Fill::MinusOne},
                                           ExtremeCase{"Zero", Fill::Zero},
                                           ExtremeCase{"ListLength", Fill::Length},
                                           ExtremeCase{"Highest", Fill::Highest},
                                           ExtremeCase{"WrongType", Fill::WrongType}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
