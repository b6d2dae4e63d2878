// The shops and the coin sources, in the real scenes through the driver, and the shop rules
// on cards built by hand where the scenes cannot show them.
#include <climits>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "flows/DriverFixture.h"
#include "shop/FormationController.h"
#include "shop/MoneyController.h"
#include "shop/ShopController.h"

using Json = nlohmann::json;

namespace {

class Shops : public testing_support::DriverFixture {
  protected:
    Shops() : DriverFixture(41) {}
    // Puts the balance in the store before the load, because the scene shows the one it finds
    // then. Without an amount the saved balance stays as the last step left it.
    void open(const char* scene, int money = -1) {
        if (money >= 0) set("PlayerMoney", money);
        send({{"cmd", "load"}, {"scene", scene}});
        frames(30);
    }
    // The price label of a card: the first child of its button.
    std::string label(const std::string& card) {
        // All labels share one name, so the right one is found by place: the active label whose
        // corner lies inside the card's rectangle. No such label gives an empty text.
        Json list = send({{"cmd", "ui"}, {"name", "itemDescription"}})["elements"];
        Json cardRect = element(card)["rect"];
        for (const Json& e : list) {
            float x = e["rect"][0], y = e["rect"][1];
            float cx = cardRect[0], cy = cardRect[1], w = cardRect[2], h = cardRect[3];
            if (e["active"] && x >= cx && x <= cx + w && y >= cy && y <= cy + h) return e["text"];
        }
        return "";
    }
};

TEST_F(Shops, ATeamCardShowsItsPriceAndAFreeOneIsUnlocked) {
    open("ShopTeam-c#", 0);
    EXPECT_EQ(label("TeamCard-1"), "800 Coins");  // power 5 + time 6 + aim 5, 50 a point
    EXPECT_EQ(label("TeamCard-0"), "Unlocked!");  // free
    EXPECT_TRUE(element("TeamCard-1")["interactable"]);
    EXPECT_FALSE(element("TeamCard-0")["interactable"]);
    EXPECT_EQ(text("playerMoney"), "0");
}

TEST_F(Shops, BuyingAtExactlyThePriceLeavesNothingAndChangesTheCardAtOnce) {
    open("ShopTeam-c#", 800);
    ASSERT_TRUE(press("TeamCard-1"));
    // The default of -1 shows that a 0 was really saved and that the key is not just missing.
    EXPECT_EQ(saved("PlayerMoney", -1), 0);
    // Team items start at 101, so card 1 sets the flag of item 102.
    EXPECT_EQ(saved("shopItem-102"), 1);
    EXPECT_EQ(label("TeamCard-1"), "Unlocked!");
    EXPECT_FALSE(element("TeamCard-1")["interactable"]);
    EXPECT_EQ(text("playerMoney"), "0");
    EXPECT_EQ(state()["availableMoney"], 0);
    EXPECT_EQ(plays("unlock"), 1u);
}

TEST_F(Shops, OneCoinShortIsRefusedWithTheErrorSoundAndStillLogged) {
    open("ShopTeam-c#", 799);
    press("TeamCard-1");
    EXPECT_EQ(saved("PlayerMoney"), 799);
    // A refused purchase must leave no flag at all, not even one of 0.
    EXPECT_FALSE(exists("shopItem-102"));
    EXPECT_EQ(plays("error"), 1u);
    EXPECT_TRUE(logged("ShopItemProperties ID: 102"));
    EXPECT_TRUE(logged("ShopItemProperties Price: 800"));
}

// Flags are compared with exactly 1; a 2 still leaves the card for sale at its price.
TEST_F(Shops, OnlyAFlagOfOneIsAPurchase) {
    set("shopItem-102", 2);
    set("shopItem-999", 1);  // a key no table reads: harmless
    open("ShopTeam-c#", 0);
    EXPECT_EQ(label("TeamCard-1"), "800 Coins");
}

TEST_F(Shops, TheTeamPagesTurnByArrowSwipeAndWheel) {
    open("ShopTeam-c#", 5000);
    auto page = [this] { return state()["page"].get<int>(); };
    EXPECT_EQ(page(), 0);
    // Seven full pages hold 42 cards and the last five need an eighth.
    EXPECT_EQ(state()["pages"], 8);  // 47 cards, six to a page
    EXPECT_FALSE(visible("TeamCard-6"));
    press("NextPage");
    EXPECT_EQ(page(), 1);
    EXPECT_TRUE(visible("TeamCard-6"));
    press("PreviousPage");
    press("PreviousPage");  // the first page stays the first
    EXPECT_EQ(page(), 0);
    // A swipe to the left that starts on a card turns the page and buys nothing.
    Json card = element("TeamCard-1")["rect"];
    // Starts inside the card, so the same touch could also count as a press on it. With 5000 coins
    // the 800 would be affordable, so the missing flag below proves that the swipe did not buy.
    float x = card[0].get<float>() + 100, y = card[1].get<float>() + 60;
    send({{"cmd", "drag"},
          {"space", "screen"},
          {"from", {x, y}},
          {"to", {x - 400, y}},
          {"seconds", 0.2}});
    EXPECT_EQ(page(), 1);
    EXPECT_FALSE(exists("shopItem-102"));
    // The wheel turned down goes to the next page and turned up goes back.
    send({{"cmd", "wheel"}, {"dy", -1}, {"space", "screen"}, {"x", 960}, {"y", 540}});
    frames(1);
    EXPECT_EQ(page(), 2);
    send({{"cmd", "wheel"}, {"dy", 1}, {"space", "screen"}, {"x", 960}, {"y", 540}});
    frames(1);
    EXPECT_EQ(page(), 1);
    // Page 1 holds cards 6 to 11, so card 12 is the first one hidden.
    EXPECT_TRUE(visible("TeamCard-11"));
    EXPECT_FALSE(visible("TeamCard-12"));
}

TEST_F(Shops, AFormationBoughtUnlocksInSetupAndInTheMatch) {
    open("ShopFormation-c#", 500);
    EXPECT_EQ(label("FormationCard-0"), "Unlocked!");
    EXPECT_TRUE(visible("FormationOwned"));  // the first card's mark
    ASSERT_TRUE(press("FormationCard-3"));
    EXPECT_EQ(saved("shopItem-3"), 1);
    EXPECT_EQ(saved("PlayerMoney"), 500 - 200);
    EXPECT_EQ(label("FormationCard-3"), "Unlocked!");

    set("GameMode", 1);
    open("Config-c#");
    // Three steps on from the first formation reach formation 3, the one just bought, so no lock
    // may show.
    for (int i = 0; i < 3; ++i) press("ButtonP1FormationNext");
    EXPECT_FALSE(visible("p1FormationLock"));

    open("Game-c#");
    press("P1-newFormationButton");
    EXPECT_TRUE(element("FormationButton-3")["interactable"]);
    // Formation 2 was not bought: the purchase opens its own button and not the ones before it.
    EXPECT_FALSE(element("FormationButton-2")["interactable"]);
}

TEST_F(Shops, TheHubLeadsToEachShopAndBackASecondLater) {
    open("Shop-c#", 123);
    EXPECT_EQ(text("playerMoney"), "123");
    EXPECT_EQ(state()["availableMoney"], 123);
    press("BuyTeams");
    // Just short of a second the hub must still be showing; the next scene has to come within the
    // tenth of a second after that.
    frames(58);
    EXPECT_EQ(scene(), "Shop-c#");
    ASSERT_TRUE(reach("ShopTeam-c#", 0.1));
    open("Shop-c#");
    press("BuyFormations");
    ASSERT_TRUE(reach("ShopFormation-c#", 1.1));
    frames(30);
    press("GoBack");  // the formation shop goes back to the menu
    ASSERT_TRUE(reach("Menu-c#", 1.1));
}

class FreeCoins : public Shops {
  protected:
    // Unix seconds, below the 32-bit limit of 2147483647, so times some days either side of it
    // still fit a saved integer.
    static constexpr int64_t kNoon = 1'800'000'000;  // 2027-01-15, a Friday
    // Must be called before the menu loads, since the menu compares the saved time with this clock
    // as it opens.
    void clock(int64_t unix) { send({{"cmd", "clock"}, {"unix", unix}}); }
    void menu() { open("Menu-c#"); }
};

TEST_F(FreeCoins, AFreshInstallOffersThemAtOnceAndAClaimPaysOnce) {
    clock(kNoon);
    set("PlayerMoney", 5);
    // Runs two frames instead of the thirty in open, to see the button while it cannot be pressed
    // yet.
    send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    frames(2);
    EXPECT_TRUE(visible("GetFreeCoins"));
    EXPECT_FALSE(element("GetFreeCoins")["interactable"]);  // usable after a second
    EXPECT_EQ(text("buttonLabel"), "10 free coin every 6 hours!");
    // The saved time is set eight hours before the visit. The offer here comes from there being no
    // saved time, not from those eight hours; see the waits below.
    EXPECT_EQ(saved("lastPlayTime"), kNoon - 8 * 3600);
    EXPECT_EQ(state()["timestamp"], kNoon - 8 * 3600);
    EXPECT_TRUE(logged("Initial Timestamp saved..."));
    frames(60);
    EXPECT_TRUE(element("GetFreeCoins")["interactable"]);
    press("GetFreeCoins");
    press("GetFreeCoins");  // during the wait: the offer is spent
    // 5 and one payment of 10; a second payment would have made 25.
    EXPECT_EQ(saved("PlayerMoney"), 15);
    seconds(1.1);
    EXPECT_FALSE(visible("GetFreeCoins"));  // the menu came back without it
    EXPECT_EQ(text("playerMoney"), "15");
}

// The seconds between two visits to the menu, negative when the clock was set back, and whether
// the second visit makes an offer.
struct WaitCase {
    const char* name;
    int64_t waited;
    bool offered;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class Waits : public FreeCoins, public ::testing::WithParamInterface<WaitCase> {};

// The first visit makes its offer and saves its time less eight hours, and the offer is not taken.
// The wait still counts from that visit, with the eight hours added back: after 21600 seconds the
// clock is 50400 past the saved number and the coins are due, and at 50399 they are not.
TEST_P(Waits, OfferTheCoinsAgainAfterSixHoursToTheSecond) {
    clock(kNoon);
    menu();
    clock(kNoon + GetParam().waited);
    menu();
    EXPECT_EQ(visible("GetFreeCoins"), GetParam().offered);
    if (GetParam().offered) {
        EXPECT_TRUE(logged("Wow, welcome back. You won something!"));
        // Making an offer starts the next wait at once, whether or not it is claimed.
        EXPECT_EQ(saved("lastPlayTime"), kNoon + GetParam().waited - 8 * 3600);
    } else {
        EXPECT_TRUE(logged("No prize available. come back later!"));
    }
}

// Setting the clock back by up to 86400 seconds, exactly one day, just gives no prize. One second
// more and the saved time counts as a bad reading, which makes the offer due.
INSTANTIATE_TEST_SUITE_P(Clock, Waits,
                         ::testing::Values(WaitCase{"ExactlySixHours", 21600, true},
                                           WaitCase{"OneSecondShort", 21599, false},
                                           WaitCase{"ClockSetBack", -3600, false},
                                           WaitCase{"ClockSetBackNearlyADay", -86400, false},
                                           WaitCase{"SavedTimeOverADayAhead", -86401, true},
                                           WaitCase{"ADayLater", 86400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two ends of the 32-bit range. Adding eight hours to INT_MAX or taking INT_MIN from the clock
// does not fit 32 bits, so the comparison has to be made in a wider type.
TEST_F(FreeCoins, ASavedTimeOfAnyValueNeitherWrapsNorCrashes) {
    clock(kNoon);
    set("lastPlayTime", INT_MIN);
    menu();
    EXPECT_TRUE(visible("GetFreeCoins"));
    // A time years ahead, as one clock reading past 2038 saves it, is a bad reading: the
    // offer is due, not locked away.
    set("lastPlayTime", INT_MAX);
    menu();
    EXPECT_TRUE(visible("GetFreeCoins"));
    EXPECT_TRUE(logged("is more than a day ahead of the clock", "error"));
    // The bad time is replaced by one taken from the clock, so the error does not return on each
    // visit.
    EXPECT_EQ(saved("lastPlayTime"), kNoon - 8 * 3600);
}

TEST_F(FreeCoins, TheClockCommandChecksItsFields) {
    // Neither a time nor a request for the real clock: the command must be refused, and so must a
    // time below 0.
    EXPECT_FALSE(send({{"cmd", "clock"}})["ok"]);
    EXPECT_FALSE(send({{"cmd", "clock"}, {"unix", -5}})["ok"]);
    EXPECT_EQ(send({{"cmd", "clock"}, {"unix", 100}})["unix"], 100);
    // Only a loose bound of 800000000, far above the 100 set just before, to show that the real
    // clock is back.
    EXPECT_GT(send({{"cmd", "clock"}, {"real", true}})["unix"].get<int64_t>(), kNoon - 1e9);
}

TEST_F(Shops, TheCoinShopCreditsTwoHundredAVideoUpToTheLimit) {
    open("BuyCoinPack-c#", 40);
    // With no video ready the button stays live and its press is only the click.
    EXPECT_TRUE(element("FreecashVideoReward")["interactable"]);
    ASSERT_TRUE(press("FreecashVideoReward"));
    EXPECT_EQ(plays("click"), 1u);
    EXPECT_FALSE(state()["freeCoinsButtonPressed"]);
    EXPECT_EQ(saved("PlayerMoney"), 40);
    // No video plays in the test, so the reward is given by calling the controller directly, as a
    // finished video would.
    auto* money = engine::GameObject::findObjectOfType<game::MoneyController>();
    ASSERT_NE(money, nullptr);
    money->RewardVideoCoinpack(game::MoneyController::videoReward);
    EXPECT_EQ(saved("PlayerMoney"), 240);
    EXPECT_EQ(text("playerMoney"), "240");
    EXPECT_EQ(plays("cash"), 1u);
    // The credit is added to what the store holds, not to the balance shown at load.
    ASSERT_TRUE(engine::Prefs::setInt("PlayerMoney", INT_MAX - 50));
    // 200 more than INT_MAX - 50 is past the limit, so the credit stops at INT_MAX, and the label
    // must follow the store.
    money->RewardVideoCoinpack(200);
    EXPECT_EQ(saved("PlayerMoney"), INT_MAX);
    EXPECT_EQ(text("playerMoney"), std::to_string(INT_MAX));
    press("GoBack");
    ASSERT_TRUE(reach("Menu-c#", 1.1));
}

// Cards by hand: positions beyond the tables, and the formation screen's BuyTeam.
class ShopRules : public testing_support::DriverFixture {
  protected:
    ShopRules() : DriverFixture(3) {}
    // Builds a scene with a screen of the given kind and a row of cards, each with the parts the
    // shop code looks for. The screen and the items belong to this scene, so they can be used only
    // until the next load; a second shelf needs a fresh list.
    template <class Screen>
    Screen& shelf(int cards, std::vector<game::ShopItemProperties*>& items) {
        using namespace engine;
        Screen* screen = nullptr;
        // The builder captures locals by reference, which holds because the load below runs it
        // before this function returns.
        engine.scenes().add(-1, "Shelf", [&] {
            screen = &GameObject::create("Screen").addComponent<Screen>();
            for (int i = 0; i < cards; ++i) {
                GameObject& card = GameObject::create("Card");
                card.addComponent<Image>();
                card.addComponent<Button>();
                // By what the tests read, the first child carries the price label, the second is
                // shown once the card is owned, and the third is hidden then. The order matters,
                // as the children are found by index.
                for (int c = 0; c < 3; ++c) GameObject::create("Child", "", &card);
                card.transform().child(0)->gameObject().addComponent<Text>();
                // Added after the children, because itemDescription is not set here: the component
                // has to find the label itself.
                auto& item = card.addComponent<game::ShopItemProperties>();
                item.itemIndex = 900 + i;  // flags no table reads
                item.itemPrice = 10;
                items.push_back(&item);
                screen->totalItemsForSale.push_back(&card);
            }
        });
        engine.scenes().load("Shelf");
        frames(2);
        return *screen;
    }
};

TEST_F(ShopRules, TeamPositionsBeyondTheTableShowAsOwnedAndFormationsOnlyByTheirFlag) {
    std::vector<game::ShopItemProperties*> teams;
    // Teams run from 0 to 46, so 49 cards give two positions beyond the table. The position
    // decides here, as no card has its flag set.
    shelf<game::ShopController>(49, teams);
    EXPECT_EQ(teams[46]->itemDescription->text, "10 Coins");  // team 46 is for sale
    EXPECT_EQ(teams[47]->itemDescription->text, "Unlocked!");
    EXPECT_EQ(teams[48]->itemDescription->text, "Unlocked!");
    EXPECT_FALSE(teams[47]->transform().child(2)->gameObject().activeSelf());

    std::vector<game::ShopItemProperties*> formations;
    auto& screen = shelf<game::FormationController>(7, formations);
    EXPECT_EQ(formations[0]->itemDescription->text, "Unlocked!");
    EXPECT_EQ(formations[5]->itemDescription->text, "10 Coins");
    set("PlayerMoney", 10);
    // The store was changed while the screen was open, so simplecheck runs before buying, here and
    // in the test below.
    screen.simplecheck();
    // A balance of 10 for a price of 10 also shows that exactly enough will do, even for a
    // position past the formations.
    screen.BuyTeam(formations[6]);  // the formation screen's BuyTeam sounds the click
    EXPECT_EQ(formations[6]->itemDescription->text, "Unlocked!");
    EXPECT_TRUE(formations[6]->transform().child(1)->gameObject().activeSelf());
    EXPECT_EQ(plays("click"), 1u);
    EXPECT_EQ(plays("unlock"), 0u);
}

TEST_F(ShopRules, APriceAboveTheBalanceIsRefusedEvenAtTheLimits) {
    std::vector<game::ShopItemProperties*> items;
    auto& screen = shelf<game::ShopController>(47, items);
    set("PlayerMoney", INT_MIN);
    screen.simplecheck();
    items[1]->itemPrice = INT_MAX;
    screen.BuyTeam(items[1]);
    // The refusal leaves the damaged balance as it was instead of writing a 0. Taking INT_MAX from
    // INT_MIN in 32 bits would overflow, so the price has to be compared without doing that.
    EXPECT_EQ(saved("PlayerMoney"), INT_MIN);
    set("PlayerMoney", 0);
    screen.simplecheck();
    items[3]->itemPrice = INT_MIN;  // a damaged price would pay out: it stops at the limit
    // 0 less INT_MIN is 2147483648, one more than an int can hold, so the balance stops at
    // INT_MAX.
    screen.BuyTeam(items[3]);
    EXPECT_EQ(saved("PlayerMoney"), INT_MAX);
}

}  // namespace
