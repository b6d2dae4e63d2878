// The pause panel, the formation panel, the summary and the field in the real match scene.
#include "engine/Time.h"
#include "flows/DriverFixture.h"

using Json = nlohmann::json;

namespace {

class PanelsFlow : public testing_support::DriverFixture {
  protected:
    PanelsFlow() : DriverFixture(3) {}

    // Loads the match and runs its first 70 frames. Preferences a test wants the match to start
    // with have to be written before this call.
    void start() {
        send({{"cmd", "load"}, {"scene", "Game-c#"}});
        send({{"cmd", "step"}, {"frames", 70}});
    }
    // A failed ASSERT leaves only the function it stands in, so after a failed tap the test itself
    // carries on with its next line.
    void tap(const char* name) {
        ASSERT_TRUE(send({{"cmd", "press"}, {"name", name}})["ok"]) << name;
    }
    // Gives the whole answer, "ok" included, so comparing it with a parsed object checks every
    // field at once.
    Json timescale() { return send({{"cmd", "timescale"}}); }
    Json objects(const char* tag) { return send({{"cmd", "objects"}, {"tag", tag}})["objects"]; }
    void key(const char* name, const char* action) {
        send({{"cmd", "key"}, {"key", name}, {"action", action}});
    }
};

TEST_F(PanelsFlow, PauseThenResumeRestoresTheTimeScaleAndTheSound) {
    start();
    // Half speed rather than the usual 1 tells restoring the earlier scale apart from simply
    // setting 1 on resume.
    engine::Time::setTimeScale(0.5f);
    tap("PauseButton");
    EXPECT_EQ(timescale(), Json::parse(R"({"ok":true,"timeScale":0,"volume":0})"));
    Json s = state();
    EXPECT_TRUE(s["isPaused"]);
    EXPECT_EQ(s["currentPage"], "PAUSE");
    EXPECT_TRUE(logged("Game is Paused..."));
    tap("ResumeButton");
    // The JSON library compares whole and fractional numbers by value, so 1 equals 1.0, and 0.5
    // has an exact float form, so plain equality holds.
    EXPECT_EQ(timescale(), Json::parse(R"({"ok":true,"timeScale":0.5,"volume":1})"));
    EXPECT_EQ(state()["currentPage"], "PLAY");
}

TEST_F(PanelsFlow, APausedMatchMovesNothing) {
    start();
    // Two seconds of play come first, so that the clock and the time bar have left their starting
    // values before they are compared.
    send({{"cmd", "step"}, {"seconds", 2}});
    tap("PauseButton");
    // The snapshot is taken after the tap, since play may still move until the pause takes hold.
    Json before = state();
    Json units = objects("Opponent");
    send({{"cmd", "step"}, {"seconds", 30}});
    Json after = state();
    for (const char* field : {"remainingTime", "p1TimeBarCurrentScale", "round", "opponentShoots"})
        EXPECT_EQ(after[field], before[field]) << field;
    // Compares everything the driver reports about these units, not just where they stand.
    EXPECT_EQ(objects("Opponent"), units);
    size_t chants = 0;
    Json plays = send({{"cmd", "sounds"}, {"since", 0}})["plays"];
    // rfind with position 0 matches only at the start of the name, and the true or false it yields
    // is added as 1 or 0.
    for (const Json& p : plays) chants += p["clip"].get<std::string>().rfind("chant", 0) == 0;
    EXPECT_EQ(chants, 1u);  // the first chant only: the next waits in game time
}

TEST_F(PanelsFlow, RestartAndMenuWorkFromThePausedState) {
    start();
    tap("PauseButton");
    tap("PauseRestartButton");
    send({{"cmd", "step"}, {"frames", 2}});
    // The time scale must return to 1 on the way out of the pause; a scale of 0 carried into the
    // new match would leave it frozen.
    EXPECT_EQ(timescale(), Json::parse(R"({"ok":true,"timeScale":1,"volume":1})"));
    EXPECT_EQ(state()["remainingTime"], "03 : 00");  // a new match
    // The second pause is made in the restarted match, so this also shows that pausing works again
    // after a restart.
    tap("PauseButton");
    tap("PauseMenuButton");
    send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(timescale()["timeScale"], 1);
    EXPECT_EQ(send({{"cmd", "scene"}})["scene"], "Menu-c#");
}

struct RestartCase {
    const char* name;
    int volindex;  // the sound setting: 0 on, 1 off
    bool byKey;    // R, or the panel's Restart button
    // The volume expected once the match has restarted: 1 for setting 0, and 0 for setting 1.
    float volume;
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

// PanelsFlow is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PausedRestart : public PanelsFlow, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(PausedRestart, SoundsAsTheSoundSettingSays) {
    send({{"cmd", "prefs_set"}, {"key", "Volindex"}, {"int", GetParam().volindex}});
    start();
    tap("PauseButton");
    // Pausing silences the game whatever the setting. With sound on, the 1 expected later must
    // therefore come from the restart and not be left over from before.
    ASSERT_EQ(timescale()["volume"], 0);
    if (GetParam().byKey)
        key("r", "tap");
    else
        tap("PauseRestartButton");
    send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(state()["remainingTime"], "03 : 00");  // a new match
    EXPECT_EQ(timescale()["timeScale"], 1);
    EXPECT_EQ(timescale()["volume"], GetParam().volume);
    // Resuming a later pause keeps to the setting as well.
    tap("PauseButton");
    tap("ResumeButton");
    EXPECT_EQ(timescale()["volume"], GetParam().volume);
}

// Both settings crossed with both ways to restart, four cases in all.
INSTANTIATE_TEST_SUITE_P(Restarts, PausedRestart,
                         ::testing::Values(RestartCase{"ButtonWithSoundOn", 0, false, 1},
                                           RestartCase{"ButtonWithSoundOff", 1, false, 0},
                                           RestartCase{"KeyWithSoundOn", 0, true, 1},
                                           RestartCase{"KeyWithSoundOff", 1, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// 7 is neither on nor off. The match falls back to full volume and logs an error that gives both
// the key and the value.
TEST_F(PanelsFlow, AnUnknownSoundSettingPlaysWithSoundOnAndSaysSo) {
    send({{"cmd", "prefs_set"}, {"key", "Volindex"}, {"int", 7}});
    start();
    EXPECT_EQ(timescale()["volume"], 1);
    EXPECT_TRUE(logged("\"Volindex\" 7", "error"));
}

TEST_F(PanelsFlow, KeysPauseOnPAndOnReleasingEscape) {
    start();
    // No frame is stepped after the tap before the state is read, unlike Escape below, where down
    // and up are sent apart with a frame after each.
    key("p", "tap");
    EXPECT_TRUE(state()["isPaused"]);
    key("escape", "down");
    send({{"cmd", "step"}, {"frames", 1}});
    EXPECT_TRUE(state()["isPaused"]);  // Escape acts on release
    key("escape", "up");
    send({{"cmd", "step"}, {"frames", 1}});
    EXPECT_FALSE(state()["isPaused"]);
    // R is pressed in a running match here; PausedRestart covers it from the paused state.
    key("r", "tap");
    send({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(state()["remainingTime"], "03 : 00");
}

TEST_F(PanelsFlow, ANewFormationIsSavedAtOnceAndTakenAtTheNextGoal) {
    // Makes formation 3 available while 2 stays locked, so one run covers both answers to a
    // button.
    send({{"cmd", "prefs_set"}, {"key", "shopItem-3"}, {"int", 1}});
    start();
    Json cpuBefore = objects("Opponent");
    tap("P1-newFormationButton");
    EXPECT_FALSE(state()["isPaused"]);  // the panel does not pause
    EXPECT_EQ(state()["formationChangeRequestID"], 1);
    tap("FormationButton-2");  // locked: nothing happens
    // Asks whether the key exists rather than for its value, so even a default written by the
    // locked button would be caught.
    EXPECT_FALSE(send({{"cmd", "prefs_get"}, {"key", "PlayerFormation"}})["exists"]);
    tap("FormationButton-3");
    EXPECT_EQ(send({{"cmd", "prefs_get"}, {"key", "PlayerFormation"}})["int"], 3);
    tap("FormationDoneButton");
    // The choice is for side 1 alone, so the other side's units must be exactly as they were
    // before the panel opened.
    EXPECT_EQ(objects("Opponent"), cpuBefore);
    // A goal against the CPU: side 1 regroups into 1-4-0 (four units at x -11).
    send({{"cmd", "teleport"},
          {"name", "Ball"},
          {"position", {17.4, -1, -0.5}},
          {"velocity", {3, 0}}});
    // Long enough for the ball to roll from x 17.4 into the goal at speed 3 and for the side to
    // regroup, which is when the saved formation is taken.
    send({{"cmd", "step"}, {"seconds", 5}});
    int atBack = 0;
    for (const Json& u : objects("Player"))
        atBack += std::abs(u["position"][0].get<float>() + 11) < 1e-3f;
    EXPECT_EQ(atBack, 4);
}

TEST_F(PanelsFlow, TheSummaryShowsTheDirectorsCountersAtTheEnd) {
    send({{"cmd", "prefs_set"},
          {"key", "PlayerFlag"},
          {"int", 60}});  // out of range: flag 0 and an error
    start();
    // The clock starts at "03 : 00", so 180 seconds play the match to its end. The ASSERT below
    // makes sure the counters are final before they are compared.
    send({{"cmd", "step"}, {"seconds", 180}});
    Json s = state();
    ASSERT_TRUE(s["gameIsFinished"]);
    // The summary holds text and the director holds numbers, so a count of 2 must read "2". The
    // four checks take figures from both sides.
    EXPECT_EQ(s["uiP1Goals"], std::to_string(s["playerGoals"].get<int>()));
    EXPECT_EQ(s["uiP2Shoots"], std::to_string(s["opponentShoots"].get<int>()));
    EXPECT_EQ(s["uiP2Pass"], std::to_string(s["opponentPasses"].get<int>()));
    EXPECT_EQ(s["uiP1ShootsToGate"], std::to_string(s["playerShootToGate"].get<int>()));
    EXPECT_TRUE(logged("Team 60 has no flag"));
}

TEST_F(PanelsFlow, AFieldOutsideTheListKeepsTheScenesOwnAndATournamentDrawsOne) {
    send({{"cmd", "prefs_set"}, {"key", "GameField"}, {"int", 9}});
    start();
    EXPECT_TRUE(logged("Invalid Field ID: 9", "error"));
    // The refused number is still reported as the final field; only the log shows that it was not
    // applied.
    EXPECT_EQ(state()["finalFieldId"], 9);
    // "GameField" still holds 9, so a number from 0 to 3 after this load can only come from the
    // tournament's own draw.
    send({{"cmd", "prefs_set"}, {"key", "IsTournament"}, {"int", 1}});
    send({{"cmd", "load"}, {"scene", "Game-c#"}});
    send({{"cmd", "step"}, {"frames", 2}});
    int field = state()["finalFieldId"];
    EXPECT_GE(field, 0);
    EXPECT_LT(field, 4);
    EXPECT_TRUE(logged("Final Field Applied ID: " + std::to_string(field)));
}

// A menu panel ends just under the last thing it shows, whichever of its parts show.
struct FitCase {
    const char* name;
    // The complete command, sent before the menu loads.
    Json adsSetup;      // what the offline networks offer
    const char* opens;  // the menu's button
    const char* panel;
    const char* last;  // the lowest thing it shows
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PanelFit, APanelEndsJustUnderTheLastThingItShows) {
    const FitCase& c = GetParam();
    testing_support::DriverSession g(3);
    g.send(c.adsSetup);
    g.send({{"cmd", "load"}, {"scene", "Menu-c#"}});
    g.frames(120);  // the consent answer, then the adverts' loads
    ASSERT_TRUE(g.press(c.opens));
    g.frames(10);
    ASSERT_TRUE(g.visible(c.last));
    // A rect is x, y, width, height with y growing downwards, so a bottom edge is y + height. A
    // panel at 200, 500 high, ends at 700; a last line at 620, 40 high, ends at 660. The gap of 40
    // passes, while 0 or 100 would fail.
    Json panel = g.element(c.panel)["rect"], last = g.element(c.last)["rect"];
    float panelBottom = panel[1].get<float>() + panel[3].get<float>();
    float lastBottom = last[1].get<float>() + last[3].get<float>();
    EXPECT_GT(panelBottom, lastBottom);
    EXPECT_LT(panelBottom - lastBottom, 100) << "reference pixels of empty panel beneath";
}

// Each panel comes twice, with and without its optional part, and names a different lowest element
// each time. Its height has to follow what is shown.
INSTANTIATE_TEST_SUITE_P(Panels, PanelFit,
                         ::testing::Values(FitCase{"SettingsWithoutPrivacy",
                                                   {{"cmd", "ads"}},
                                                   "OpenSettings",
                                                   "SettingsPanel",
                                                   "ReduceMotionNote"},
                                           FitCase{"SettingsWithPrivacy",
                                                   {{"cmd", "ads"}, {"privacyOptions", true}},
                                                   "OpenSettings",
                                                   "SettingsPanel",
                                                   "PrivacyNote"},
                                           FitCase{"ProfileWithoutVideo",
                                                   {{"cmd", "ads"}},
                                                   "OpenProfile",
                                                   "ProfilePanel",
                                                   "PriceDonePress"},
                                           FitCase{"ProfileWithVideo",
                                                   {{"cmd", "ads"}, {"fill", {{"rewarded", true}}}},
                                                   "OpenProfile",
                                                   "ProfilePanel",
                                                   "VideoDonePress"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
