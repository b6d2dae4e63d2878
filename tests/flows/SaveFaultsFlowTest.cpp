// Every payment with what it buys, and every settlement, saved whole or not at all: the
// journeys that pay are played on a store whose disk fails at each of its writes in turn, and
// a copy of the store is taken before each write, as a process killed at that moment leaves
// it. Each copy, and what the game shows, holds all of the payment or none of it.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Prefs.h"
#include "flows/DriverFixture.h"
#include "shell/Notice.h"
#include "support/FaultyDisk.h"
#include "support/TempDir.h"

using Json = nlohmann::json;
using engine::PrefsValue;
using engine::PrefsValues;
using game::Notice;
using testing_support::DriverSession;
using testing_support::FaultyDisk;
namespace fs = std::filesystem;

namespace {

// A key a payment changes: its value before and after (none: the key is absent).
struct Change {
    const char* key;
    std::optional<PrefsValue> before, after;
    bool anyAfter = false;  // drawn: any value will do, as long as it is there
};

struct PaidFlow {
    const char* name;
    std::vector<std::pair<const char*, int>> store;  // what the store holds at first
    std::function<void(DriverSession&)> lead;        // up to the press that pays
    std::function<void(DriverSession&)> pay;         // the press, and what follows at once
    std::vector<Change> changes;
};

void PrintTo(const PaidFlow& c, std::ostream* os) {
    *os << c.name;
}

enum class Whole { None, All, Part };

const PrefsValue* find(const PrefsValues& values, const char* key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool matches(const PrefsValue* v, const std::optional<PrefsValue>& expected) {
    return expected ? v && *v == *expected : v == nullptr;
}

Whole whole(const PrefsValues& values, const std::vector<Change>& changes) {
    bool none = true, all = true;
    for (const Change& c : changes) {
        const PrefsValue* v = find(values, c.key);
        none = none && matches(v, c.before);
        all = all && (c.anyAfter ? v != nullptr : matches(v, c.after));
    }
    return none ? Whole::None : all ? Whole::All : Whole::Part;
}

std::string describe(const PrefsValues& values, const std::vector<Change>& changes) {
    std::string out;
    for (const Change& c : changes) {
        const PrefsValue* v = find(values, c.key);
        out += std::string(c.key) + "=";
        if (!v)
            out += "(none) ";
        else if (const auto* i = std::get_if<int32_t>(v))
            out += std::to_string(*i) + " ";
        else
            out += "\"" + std::get<std::string>(*v) + "\" ";
    }
    return out;
}

void score(DriverSession& game, int goals, bool forSideOne = true) {
    for (int g = 0; g < goals; ++g) {
        game.send({{"cmd", "teleport"},
                   {"name", "Ball"},
                   {"position", {forSideOne ? 17.4 : -17.4, -1, -0.5}},
                   {"velocity", {forSideOne ? 3 : -3, 0}}});
        game.seconds(5);
    }
}

void open(DriverSession& game, const char* scene, int frames = 40) {
    game.send({{"cmd", "load"}, {"scene", scene}});
    game.frames(frames);
}

// A fresh draw: the player's team in slot 0, seven drawn teams after it.
std::vector<Change> drawnBracket() {
    std::vector<Change> out = {{"TournamentTeams0", std::nullopt, 3}};
    for (int k = 1; k < 8; ++k) {
        static std::vector<std::string> names;
        if (names.size() < 7)
            for (int i = 1; i < 8; ++i) names.push_back("TournamentTeams" + std::to_string(i));
        out.push_back(
            {names[static_cast<size_t>(k - 1)].c_str(), std::nullopt, std::nullopt, true});
    }
    return out;
}

const std::vector<PaidFlow> kFlows = {
    {"TeamPurchase",
     {{"PlayerMoney", 2000}},
     [](DriverSession& g) { open(g, "ShopTeam-c#"); },
     [](DriverSession& g) { g.press("TeamCard-4"); },  // 700 coins
     {{"PlayerMoney", 2000, 1300}, {"shopItem-105", std::nullopt, 1}}},
    {"FormationPurchase",
     {{"PlayerMoney", 500}},
     [](DriverSession& g) { open(g, "ShopFormation-c#"); },
     [](DriverSession& g) { g.press("FormationCard-1"); },  // 100 coins
     {{"PlayerMoney", 500, 400}, {"shopItem-1", std::nullopt, 1}}},
    {"PaidRename",
     {{"PlayerMoney", 50}},
     [](DriverSession& g) {
         open(g, "Menu-c#");
         g.press("OpenProfile");
         g.press("profilePanelNameInput");
         g.send({{"cmd", "type"}, {"text", "Robin"}});
         g.frames(2);
         g.press("SelectAvatar-3");
     },
     [](DriverSession& g) { g.press("PriceDonePress"); },
     {{"PlayerMoney", 50, 0},
      {"ProfileName", std::nullopt, std::string("Robin")},
      {"ProfileAvatarIndex", std::nullopt, 3}}},
    {"LeagueEntry",
     {{"PlayerMoney", 100}},
     [](DriverSession& g) { open(g, "Leagues"); },
     [](DriverSession& g) {
         g.press("LeagueCard-2");  // fee 50, prize 150, 120 seconds
         g.seconds(0.5);
     },
     {{"PlayerMoney", 100, 50},
      {"IsLeague", std::nullopt, 1},
      {"LeaguePrize", std::nullopt, 150},
      {"LeagueID", std::nullopt, 2},
      {"LeagueDuration", std::nullopt, 120}}},
    {"LeagueWin",
     {{"IsLeague", 1}, {"LeaguePrize", 150}, {"LeagueDuration", 8}, {"PlayerMoney", 10}},
     [](DriverSession& g) {
         open(g, "Game-c#", 70);
         score(g, 1);
     },
     [](DriverSession& g) { g.seconds(4); },  // the clock runs out
     {{"PlayerMoney", 10, 160}, {"PlayerWins", std::nullopt, 1}}},
    {"TournamentLoss",
     {{"IsTournament", 1}},
     [](DriverSession& g) {
         open(g, "Game-c#", 70);
         score(g, 10, false);
     },
     [](DriverSession& g) { score(g, 1, false); },
     {{"TorunamentMatchResult", std::nullopt, 0}, {"TorunamentLevel", std::nullopt, 1}}},
    {"TournamentDraw",
     {{"PlayerFlag", 3}, {"TorunamentMatchResult", 1}, {"WinnersLevelA0", 5}},
     [](DriverSession&) {},
     [](DriverSession& g) { open(g, "Tournament-c#", 2); },
     [] {
         auto c = drawnBracket();  // the old bracket's keys go as the new one comes
         c.push_back({"TorunamentMatchResult", 1, std::nullopt});
         c.push_back({"WinnersLevelA0", 5, std::nullopt});
         return c;
     }()},
};

class PaidJourney : public ::testing::TestWithParam<PaidFlow> {
  protected:
    testing_support::TempDir temp{"tf-save-faults"};
    std::string store = (temp / "prefs.sqlite").string();
    FaultyDisk& disk = FaultyDisk::get();

    void SetUp() override { disk.reset(); }
    void TearDown() override { disk.reset(); }

    // The store as the journey finds it, written afresh.
    void freshStore() {
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(store + side);
        DriverSession game(5, store);
        for (const auto& [key, value] : GetParam().store) game.set(key, value);
    }
    static PrefsValues onDisk(const std::string& at) {
        DriverSession game(5, at);
        return game.engine.prefs().values();
    }
};

TEST_P(PaidJourney, AKillAtAnyMomentLeavesAllOfThePaymentOrNone) {
    const PaidFlow& flow = GetParam();
    freshStore();
    fs::path copies = temp / "copies";
    {
        DriverSession game(5, store, FaultyDisk::name);
        flow.lead(game);
        disk.copyBeforeChanges(store, copies.string());
        flow.pay(game);
        EXPECT_EQ(whole(game.engine.prefs().values(), flow.changes), Whole::All)
            << describe(game.engine.prefs().values(), flow.changes);
    }
    disk.copyNow();
    ASSERT_GT(disk.copies(), 1);
    bool sawNone = false, sawAll = false;
    for (int k = 0; k < disk.copies(); ++k) {
        PrefsValues values = onDisk((copies / std::to_string(k) / "prefs.sqlite").string());
        Whole w = whole(values, flow.changes);
        EXPECT_NE(w, Whole::Part) << "killed before write " << k << ": "
                                  << describe(values, flow.changes);
        sawNone = sawNone || w == Whole::None;
        sawAll = sawAll || w == Whole::All;
    }
    EXPECT_TRUE(sawNone);
    EXPECT_TRUE(sawAll);
}

TEST_P(PaidJourney, AFailingDiskRefusesAllOfThePaymentAndTheScreenSaysSo) {
    const PaidFlow& flow = GetParam();
    struct Fault {
        int error;
        bool lasting;
    };
    for (Fault fault : {Fault{SQLITE_IOERR_WRITE, false}, Fault{SQLITE_FULL, true}}) {
        bool refused = false;
        for (int n = 1; n <= 24; ++n) {
            freshStore();
            Whole shown;
            bool fired;
            {
                DriverSession game(5, store, FaultyDisk::name);
                flow.lead(game);
                disk.failChange(n, fault.error, fault.lasting);
                flow.pay(game);
                fired = disk.fired();
                const PrefsValues& values = game.engine.prefs().values();
                shown = whole(values, flow.changes);
                EXPECT_NE(shown, Whole::Part)
                    << "write " << n << ": " << describe(values, flow.changes);
                if (shown == Whole::None) {
                    refused = true;
                    EXPECT_TRUE(game.visible("noticePanel")) << "write " << n;
                    EXPECT_TRUE(game.logged("could not be saved", "error"));
                }
            }
            disk.reset();
            PrefsValues values = onDisk(store);
            EXPECT_EQ(whole(values, flow.changes), shown)
                << "write " << n << ": " << describe(values, flow.changes);
            if (!fired) break;  // the fault came after the journey's last write
        }
        EXPECT_TRUE(refused) << "error " << fault.error;
    }
}

TEST(StoreNotice, ASessionWhoseStoreIsNotOnDiskSaysSoOnceOnScreen) {
    testing_support::TempDir temp{"tf-store-notice"};
    std::string store = (temp / "prefs.sqlite").string();
    fs::create_directories(store);  // a folder where the file should be
    DriverSession game(5, store);
    game.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    game.seconds(1);
    EXPECT_FALSE(game.visible("noticePanel"));  // a moment's trouble is not worth a word
    game.seconds(1.5);
    ASSERT_TRUE(game.visible("noticePanel"));
    EXPECT_EQ(game.text("noticeText"),
              "Progress cannot be saved right now: it is kept while the game runs");
    game.seconds(5);
    EXPECT_FALSE(game.visible("noticePanel"));
    game.send({{"cmd", "load"}, {"scene", "Config-c#"}});
    game.seconds(5);
    EXPECT_FALSE(game.visible("noticePanel"));  // said once
}

// A saved game that cannot be read is said on the first screen, with where it was kept.
TEST(StoreNotice, ASavedGameThatCannotBeReadIsSaidOnTheFirstScreenWithWhereItWasKept) {
    testing_support::TempDir temp{"tf-store-notice"};
    std::string store = (temp / "prefs.sqlite").string();
    std::ofstream(store, std::ios::binary) << std::string(3000, '\x5a');
    DriverSession game(5, store);
    game.send({{"cmd", "load"}, {"scene", "Loading"}});
    game.frames(2);
    ASSERT_TRUE(game.visible("noticePanel"));
    std::string said = game.text("noticeText");
    EXPECT_NE(said.find("Your saved game could not be read; it was kept as \"prefs.sqlite.broken-"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("and a new one begins"), std::string::npos) << said;
    EXPECT_TRUE(game.logged("Notice: Your saved game could not be read"));
    game.seconds(Notice::startSeconds + 1);
    EXPECT_FALSE(game.visible("noticePanel"));  // said once
}

// Another game on the same saves: this one says so at once, and says when it is back.
TEST(StoreNotice, AnotherGameOnTheSameSavesIsSaidAndSoIsComingBack) {
    testing_support::TempDir temp{"tf-store-notice"};
    std::string store = (temp / "prefs.sqlite").string();
    DriverSession game(5, store);
    game.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    game.set("PlayerMoney", 300);
    game.seconds(1);
    EXPECT_FALSE(game.visible("noticePanel"));
    {
        engine::PrefsStore other(store);  // a second window on the same saves
        game.seconds(1.2);
        ASSERT_TRUE(game.visible("noticePanel"));
        EXPECT_EQ(game.text("noticeText"), Notice::elsewhereWarning);
        other.commit({engine::PrefsChange::count("PlayerMoney", 50)});
        Json kept = game.send({{"cmd", "prefs_set"}, {"key", "PlayerFlag"}, {"int", 4}});
        EXPECT_FALSE(kept["ok"]);
        EXPECT_EQ(kept["error"], "the game is open elsewhere");
        EXPECT_TRUE(kept["keptForThisRun"]);
    }
    game.send({{"cmd", "app"}, {"event", "focusgained"}});
    game.frames(2);
    EXPECT_EQ(game.text("noticeText"), Notice::backWarning);
    EXPECT_EQ(game.saved("PlayerMoney"), 350);
    EXPECT_EQ(game.saved("PlayerFlag"), 4);
    game.seconds(2);
    EXPECT_EQ(game.text("playerMoney"), "350");  // the menu's chip counts to what was read
}

INSTANTIATE_TEST_SUITE_P(Payments, PaidJourney, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
