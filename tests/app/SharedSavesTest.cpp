// Two games on the same saves, as two processes of the real program: the one started last
// holds them, the older one says so and pays for nothing, and once brought back it reads the
// saves again, so that a purchase in each leaves both bought and the coins of both paid.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ChildDriver.h"
#include "support/TempDir.h"

using Json = nlohmann::json;
using testing_support::ChildDriver;

namespace {

constexpr const char* kElsewhere =
    "The game is open elsewhere: this one saves again when you return";

class Game {
  public:
    explicit Game(const std::string& prefs)
        : child_(TF_EXECUTABLE, {"--drive", "--prefs", prefs}) {}
    Json send(const Json& command) {
        std::string answer;
        if (!child_.send(command.dump()) || !child_.readLine(answer)) return Json();
        return Json::parse(answer);
    }
    void seconds(double s) { send({{"cmd", "step"}, {"seconds", s}}); }
    bool press(const std::string& name) { return send({{"cmd", "press"}, {"name", name}})["ok"]; }
    int saved(const std::string& key) {
        Json a = send({{"cmd", "prefs_get"}, {"key", key}});
        return a["exists"] == true ? a["int"].get<int>() : -1;
    }
    std::string text(const std::string& name) {
        Json list = send({{"cmd", "ui"}, {"name", name}})["elements"];
        return list.empty() ? "" : list[0].value("text", "");
    }
    bool shows(const std::string& name) {
        Json list = send({{"cmd", "ui"}, {"name", name}})["elements"];
        return !list.empty() && list[0]["active"] == true;
    }
    void load(const std::string& scene) {
        send({{"cmd", "load"}, {"scene", scene}});
        seconds(0.5);
    }

  private:
    ChildDriver child_;
};

TEST(SharedSaves, APurchaseInEachOfTwoGamesLeavesBothBoughtAndBothPaid) {
    testing_support::TempDir temp{"tf-shared-saves"};
    std::string prefs = (temp / "prefs.sqlite").string();
    Game older(prefs);
    older.send({{"cmd", "prefs_set"}, {"key", "PlayerMoney"}, {"int", 1000}});
    older.load("ShopFormation-c#");

    Game newer(prefs);
    newer.load("ShopTeam-c#");
    ASSERT_EQ(newer.saved("PlayerMoney"), 1000);
    older.seconds(1.5);
    ASSERT_TRUE(older.shows("noticePanel"));
    EXPECT_EQ(older.text("noticeText"), kElsewhere);

    ASSERT_TRUE(newer.press("TeamCard-1"));  // 800 coins
    EXPECT_EQ(newer.saved("PlayerMoney"), 200);
    ASSERT_TRUE(older.press("FormationCard-3"));  // refused: those coins are spent
    EXPECT_EQ(older.saved("shopItem-3"), -1);
    EXPECT_EQ(older.saved("PlayerMoney"), 1000);

    older.send({{"cmd", "app"}, {"event", "focusgained"}});
    older.load("ShopFormation-c#");
    EXPECT_EQ(older.saved("PlayerMoney"), 200);
    EXPECT_EQ(older.saved("shopItem-102"), 1);
    ASSERT_TRUE(older.press("FormationCard-1"));
    int left = older.saved("PlayerMoney");
    EXPECT_LT(left, 200);
    EXPECT_EQ(older.saved("shopItem-1"), 1);
    newer.seconds(1.5);
    EXPECT_EQ(newer.text("noticeText"), kElsewhere);

    Game after(prefs);
    EXPECT_EQ(after.saved("PlayerMoney"), left);
    EXPECT_EQ(after.saved("shopItem-102"), 1);
    EXPECT_EQ(after.saved("shopItem-1"), 1);
}

}  // namespace
