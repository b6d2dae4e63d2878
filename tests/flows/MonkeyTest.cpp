// Seeded random input in every scene and mode, under the sanitizers: nothing may fault.
#include "flows/DriverFixture.h"
#include "flows/EveryScene.h"
#include "support/Monkey.h"

using Json = nlohmann::json;

namespace {

using testing_support::MonkeyCase;

class RandomInput : public testing_support::DriverFixture,
                    public ::testing::WithParamInterface<MonkeyCase> {
  protected:
    RandomInput() : DriverFixture(31) {}
    Json ads(Json fields = Json::object()) {
        fields["cmd"] = "ads";
        return send(fields);
    }
    // A full-screen advert is on screen.
    bool onScreen() {
        Json formats = ads()["formats"];
        for (const auto& [format, state] : formats.items())
            if (state == "showing" && format != "banner" && format != "largeBanner") return true;
        return false;
    }
};

TEST_P(RandomInput, NeverFaultsNorLeavesTheScreenStuck) {
    for (const auto& [key, value] : GetParam().keys) set(key, value);
    // Every format fills, so adverts and the consent form come up among the taps too.
    send({{"cmd", "ads"},
          {"fill",
           {{"appOpen", true},
            {"banner", true},
            {"largeBanner", true},
            {"interstitial", true},
            {"rewarded", true},
            {"backupInterstitial", true},
            {"backupRewarded", true}}},
          {"testDevice", true}});
    ASSERT_TRUE(send({{"cmd", "load"}, {"scene", GetParam().scene}})["ok"]);
    auto report = testing_support::runMonkey(
        engine, 1000 + static_cast<uint32_t>(std::hash<std::string>{}(GetParam().name) % 1000),
        1500, GetParam().scene);
    (void)report;  // a fault or a sanitizer report ends the run before here
    // No screen is left stuck: whatever is on it (a panel, an advert, the consent form), the
    // player can still get back to the menu and press a mode there.
    for (int i = 0; i < 3 && (ads()["consentFormShowing"] || onScreen()); ++i) {
        ads({{"action", "consent"}});
        seconds(4);  // an advert's count-down
        ads({{"action", "close"}});
    }
    ASSERT_TRUE(send({{"cmd", "load"}, {"scene", "Menu-c#"}})["ok"]);
    ASSERT_TRUE(reach("Menu-c#", 3)) << "left in " << scene();
    seconds(2);
    if (ads()["consentFormShowing"]) ads({{"action", "consent"}});
    if (onScreen()) {
        seconds(4);
        ads({{"action", "close"}});
    }
    ASSERT_TRUE(press("LoadTwoPlayersMode"));
    EXPECT_TRUE(reach("Config-c#", 3)) << "the menu did not answer";
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomInput, ::testing::ValuesIn(testing_support::monkeyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
