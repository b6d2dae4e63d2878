// The CPU's level: chosen on setup wherever a CPU plays, saved, shown on the match's top bar,
// and the Hard level's look-ahead choosing flicks that score and never one at its own goal.
#include "engine/GameObject.h"
#include "flows/DriverFixture.h"
#include "teams/CpuLookAhead.h"
#include "teams/OpponentAI.h"

using Json = nlohmann::json;

namespace {

class CpuLevelFlow : public testing_support::DriverFixture {
  protected:
    CpuLevelFlow() : DriverFixture(4) {}
    void setup() {
        send({{"cmd", "load"}, {"scene", "Config-c#"}});
        frames(40);
    }
};

TEST_F(CpuLevelFlow, SetupOffersTheLevelsWhereACpuPlaysAndSavesTheChoice) {
    setup();
    EXPECT_EQ(state()["cpuLevel"], "Normal");
    EXPECT_FALSE(exists("CpuLevel")) << "nothing is saved until the player chooses";
    ASSERT_TRUE(press("SetCpuLevel-2"));
    EXPECT_EQ(saved("CpuLevel"), 2);
    EXPECT_EQ(state()["cpuLevel"], "Hard");
    EXPECT_TRUE(visible("CpuLevelSelected-2"));
    EXPECT_FALSE(visible("CpuLevelSelected-1"));

    setup();  // kept for the next setup
    EXPECT_EQ(state()["cpuLevel"], "Hard");
    set("GameMode", 1);  // two players: no CPU, no levels
    setup();
    EXPECT_FALSE(visible("SetCpuLevel-0"));
    EXPECT_FALSE(state().contains("cpuLevel"));
}

TEST_F(CpuLevelFlow, TheTopBarNamesTheLevelBesideTheCpu) {
    struct Case {
        int saved;  // -1: nothing saved
        const char* shown;
        bool errorLine;
    } cases[] = {{-1, "Normal", false},
                 {0, "Easy", false},
                 {2, "Hard", false},
                 {7, "Normal", true},
                 {-5, "Normal", true}};
    auto errorLines = [this] {
        int n = 0;
        Json lines = send({{"cmd", "log"}, {"since", 0}})["lines"];
        for (const Json& l : lines)
            n += l["text"].get<std::string>().find("is not a level; the CPU plays at Normal") !=
                 std::string::npos;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        int before = errorLines();
        if (c.saved == -1)
            send({{"cmd", "prefs_delete"}, {"key", "CpuLevel"}});
        else
            set("CpuLevel", c.saved);
        send({{"cmd", "load"}, {"scene", "Game-c#"}});
        frames(5);
        EXPECT_EQ(text("P2-Level"), c.shown);
        EXPECT_EQ(errorLines() > before, c.errorLine);
    }
    set("GameMode", 1);
    send({{"cmd", "load"}, {"scene", "Game-c#"}});
    frames(5);
    EXPECT_FALSE(visible("P2-Level")) << "two players: no CPU";
}

// The Hard look-ahead on the real pitch, with the ball and the CPU's units placed by hand.
class LookAhead : public CpuLevelFlow {
  protected:
    void SetUp() override {
        set("CpuLevel", 2);
        send({{"cmd", "load"}, {"scene", "Game-c#"}});
        frames(70);
    }
    void place(const std::string& name, engine::Vec2 at) {
        send({{"cmd", "teleport"}, {"name", name}, {"position", {at.x, at.y, -0.5}}});
    }
    game::FlickPlan plan() {
        frames(1);  // the bodies take their new places in a step
        return game::bestFlick(game::OpponentAI::myTeam, *engine::GameObject::find("Ball"), -16.5f,
                               -4.7f, 2.7f);
    }
};

TEST_F(LookAhead, TakesTheClearShotThatScores) {
    // The ball in front of the player's goal, one CPU unit straight behind it, the rest far.
    place("Ball", {-11, -1});
    place("Opponent-Player-1", {-7, -1});
    for (int n = 2; n <= 5; ++n) place("Opponent-Player-" + std::to_string(n), {12, 7.0f - 3 * n});
    for (int n = 1; n <= 5; ++n) place("PlayerUnit-" + std::to_string(n), {-2, 8.0f - 3 * n});
    game::FlickPlan p = plan();
    ASSERT_NE(p.unit, nullptr);
    EXPECT_EQ(p.unit->name, "Opponent-Player-1");
    EXPECT_TRUE(p.scores);
}

TEST_F(LookAhead, NeverSendsTheBallAtItsOwnGoal) {
    // The ball just before the CPU's own goal, the CPU's units between it and the middle: the
    // straight flick would score for the player.
    place("Ball", {13, -1});
    for (int n = 1; n <= 5; ++n) place("Opponent-Player-" + std::to_string(n), {9, 5.0f - 2 * n});
    for (int n = 1; n <= 5; ++n) place("PlayerUnit-" + std::to_string(n), {-10, 8.0f - 3 * n});
    game::FlickPlan p = plan();
    if (!p.unit) return;  // nothing clean: the CPU falls back on its Normal choice
    engine::Vec3 way = p.aim - p.unit->transform().position();
    EXPECT_LT(p.value, 50) << "no goal to be had here";
    EXPECT_FALSE(way.x > 0 && std::fabs(way.y) < std::fabs(way.x) * 0.3f)
        << "it flicked straight at its own goal";
}

}  // namespace
