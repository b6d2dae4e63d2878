/*
 * Checks how units are put in their places and how the CPU picks its shooter, aim and power. The
 * placement tests load the whole match scene, let the glides run and compare positions with the
 * formation table. The CPU tests call single functions with positions set by hand, so no match has
 * to be running. The team lists are static and are filled when a scene starts, so they are read
 * only after loading.
 */
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "match/MatchFixture.h"
#include "teams/FormationManager.h"

using namespace engine;
using game::OpponentAI;
using game::PlayerAI;
using testing_support::MatchTest;

namespace {

class PlacementTest : public MatchTest {};

TEST_F(PlacementTest, UnitsAreNumberedFromOneAndGlideIntoFormationInOneSecond) {
    Prefs::setInt("PlayerFormation", 3);
    load();
    // An assertion, because the lines below index the list up to 4 and must not run on a shorter
    // one.
    ASSERT_EQ(PlayerAI::playerTeam.size(), 5u);
    EXPECT_EQ(PlayerAI::playerTeam[0]->name, "PlayerUnit-1");
    EXPECT_EQ(PlayerAI::playerTeam[4]->name, "PlayerUnit-5");
    EXPECT_EQ(PlayerAI::playerTeam[0]->getComponent<game::playerController>()->unitIndex, 1);
    EXPECT_EQ(OpponentAI::myTeam[2]->name, "Opponent-Player-3");
    EXPECT_FALSE(
        PlayerAI::playerTeam[0]->getComponent<CircleCollider>()->enabled());  // off while gliding
    // With the frame from load() this makes 61, just past the one second a glide takes.
    frames(60);
    for (int i = 0; i < 5; ++i) {
        Vec3 slot = game::FormationManager::getPositionInFormation(3, i);
        EXPECT_EQ(PlayerAI::playerTeam[i]->transform().position(), slot) << i;
        Vec3 cpu = game::FormationManager::getPositionInFormation(0, i);
        // The CPU uses formation 0 by default, with x negated, so both sides share one table. The
        // comparison is exact: a glide has to end on its slot, not merely close to it.
        EXPECT_EQ(OpponentAI::myTeam[i]->transform().position(), (Vec3{-cpu.x, cpu.y, cpu.z})) << i;
    }
    EXPECT_TRUE(PlayerAI::playerTeam[0]->getComponent<CircleCollider>()->enabled());
}

TEST_F(PlacementTest, TheSecondSideStandsMirroredWithFlagOneByDefault) {
    Prefs::setInt("GameMode", 1);
    load();
    frames(60);
    EXPECT_EQ(PlayerAI::player2Flag, 1);
    EXPECT_EQ(PlayerAI::player2Team[0]->name, "Player2Unit-1");
    EXPECT_EQ(PlayerAI::player2Team[0]->transform().position(), (Vec3{15, -0.75f, -0.5f}));
}

TEST_F(PlacementTest, AGlideWaitsWhileTheGameIsPaused) {
    load();
    Time::setTimeScale(0);
    Vec3 before = PlayerAI::playerTeam[1]->transform().position();
    // Twice as many frames as a whole glide needs, so progress counted in frames instead of game
    // time would show.
    frames(120);
    EXPECT_EQ(PlayerAI::playerTeam[1]->transform().position(), before);
}

TEST_F(PlacementTest, ASpotGlideStopsTheUnitAndKeepsItsHeight) {
    load();
    frames(60);
    GameObject* unit = PlayerAI::playerTeam[0];
    unit->getComponent<Rigidbody>()->setVelocity({5, 5});
    // The odd height of -0.7 lets the last check tell the unit's own z from the target's 3, which
    // must be ignored.
    unit->transform().setPosition({1, 1, -0.7f});
    auto* ai = GameObject::findWithTag("playerAI")->getComponent<PlayerAI>();
    ai->startSequence(ai->goToPosition(PlayerAI::playerTeam, {-2, 7, 3}, 1));  // a free spot
    // The unit is stopped before the first wait of the sequence, so no frame is needed; leftover
    // speed would push against the glide.
    EXPECT_EQ(unit->getComponent<Rigidbody>()->velocity(), (Vec2{0, 0}));
    EXPECT_TRUE(logged("PlayerUnit-1 position is fixed."));
    frames(61);
    EXPECT_NEAR(unit->transform().position().x, -2, 1e-4f);
    EXPECT_NEAR(unit->transform().position().y, 7, 1e-4f);
    EXPECT_FLOAT_EQ(unit->transform().position().z, -0.7f);
}

TEST_F(PlacementTest, AFlagNumberOutsideTheListShowsFlagZeroWithAnError) {
    std::vector<TextureRef> flags = {std::make_shared<Texture>("f0", 2, 2),
                                     std::make_shared<Texture>("f1", 2, 2)};
    Prefs::setInt("PlayerFlag", 60);
    Prefs::setInt("OpponentFlag", -3);
    engine.scenes().add(-1, "Game-c#", [&] {
        build();
        // The flags are set inside the builder because the units get their textures when the scene
        // starts.
        GameObject::findWithTag("playerAI")->getComponent<PlayerAI>()->availableFlags = flags;
        GameObject::findWithTag("opponentAI")->getComponent<OpponentAI>()->availableFlags = flags;
    });
    engine.scenes().load("Game-c#");
    frames(1);
    EXPECT_EQ(PlayerAI::playerTeam[0]->getComponent<DiscRenderer>()->material->mainTexture,
              flags[0]);
    EXPECT_EQ(OpponentAI::myTeam[0]->getComponent<DiscRenderer>()->material->mainTexture, flags[0]);
    EXPECT_TRUE(loggedError("Team 60 has no flag"));
    EXPECT_TRUE(loggedError("Team -3 has no flag"));
}

// The CPU's choice of shooter, aim and power.
class CpuShot : public testing_support::EngineTest {
  protected:
    std::vector<GameObject*> units(std::initializer_list<Vec3> at) {
        std::vector<GameObject*> out;
        for (Vec3 p : at) {
            GameObject& u = GameObject::create("u" + std::to_string(out.size()));
            u.transform().setPosition(p);
            out.push_back(&u);
        }
        return out;
    }
};

// Only units more than 1.5 to the right of the ball count. Those at (4, 1) and (4, -1) are both
// about 4.12 away and beat the one at 6.71, and the later of the two wins. With no unit behind the
// ball the result is null, which callers must expect.
TEST_F(CpuShot, TheNearestUnitBehindTheBallShootsAndTiesGoToTheLater) {
    Vec3 ball{0, 0, -0.5f};
    auto team = units({{1.5f, 0, -0.5f}, {4, 1, -0.5f}, {6, 3, -0.5f}, {4, -1, -0.5f}});
    EXPECT_EQ(OpponentAI::chooseShooter(team, ball), team[3]);  // 1.5 exactly is not behind
    auto ahead = units({{-3, 0, -0.5f}, {1.5f, 2, -0.5f}});
    EXPECT_EQ(OpponentAI::chooseShooter(ahead, ball), nullptr);
    auto far = units({{1200, 0, -0.5f}, {1500, 0, -0.5f}});
    EXPECT_EQ(OpponentAI::chooseShooter(far, ball), far[0]);  // beyond 1000: the first candidate
}

struct AimCase {
    const char* name;
    Vec3 shooter;
    Vec3 expected;
};

void PrintTo(const AimCase& c, std::ostream* os) {
    *os << c.name;
}

class CpuAim : public ::testing::TestWithParam<AimCase> {};

// The offset is the second argument, 2, over a divisor that shrinks as the shooter's height above
// or below the ball grows, and it points to the other side of the ball. A height of 1 gives 2 /
// 2.5 = 0.8 down, 3 gives 1.25 down and -4 gives 1.6 up.
TEST_P(CpuAim, AimsOffTheBallByTheBandOfTheShootersHeight) {
    const Vec3 ball{0, 0, -0.5f}, goal{-16.5f, -1, -0.5f};
    EXPECT_EQ(OpponentAI::aimPoint(GetParam().shooter, 2, ball, goal), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, CpuAim,
    ::testing::Values(AimCase{"InLineWithTheGoal", {16.5f, 1, -0.5f}, {0, 0, -0.5f}},
                      AimCase{"LevelWithTheBall", {5, 0.4f, -0.5f}, {0, 0, -0.5f}},
                      AimCase{"DyOneIsTheLowerBand", {3, 1, -0.5f}, {0, -2 / 2.5f, -0.5f}},
                      AimCase{"DyTwo", {3, 2, -0.5f}, {0, -1, -0.5f}},
                      AimCase{"DyThree", {3, 3, -0.5f}, {0, -2 / 1.6f, -0.5f}},
                      AimCase{"BelowTheBall", {3, -4, -0.5f}, {0, 2 / 1.25f, -0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A power of 40 is halved and a third of the last argument added: 20 + 10 / 3 = 23.333. A power of
// 30 is kept and gains half of it: 30 + 0.5. A direction of length 2 does not double the result,
// and a zero direction gives no impulse instead of a division by zero.
TEST(CpuPower, StrongShotsAreHalvedWeakOnesKept) {
    // impulse() writes to the log, so an engine has to exist before the first call even though no
    // scene is loaded.
    Engine engine;
    EXPECT_NEAR(OpponentAI::impulse({-1, 0, 0}, 40, 10).magnitude(), 23.333f, 1e-3f);
    EXPECT_NEAR(OpponentAI::impulse({-1, 0, 0}, 40, 1).magnitude(), 20.333f, 1e-3f);
    EXPECT_NEAR(OpponentAI::impulse({0, 2, 0}, 30, 1).magnitude(), 30.5f, 1e-3f);
    EXPECT_EQ(OpponentAI::impulse({0, 0, 0}, 40, 5).magnitude(), 0);
    EXPECT_TRUE(engine.log().contains("OLD appliedPower: 40"));
}

}  // namespace
