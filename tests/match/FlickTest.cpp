/*
 * Flicks units the way a finger would and checks when a flick is allowed, how strong it is and how
 * it is counted. SetUp loads a match with a pointer marker and waits for the opening glides;
 * flick() then places the marker, calls the unit's drag and release handlers and runs one frame.
 * The outcome is read from the unit's velocity, the log and the director's turn flags and
 * counters, which all units share.
 */
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "match/MatchFixture.h"

using namespace engine;
using game::playerController;
using testing_support::MatchTest;

namespace {

// A match with the pointer marker placed by hand, to flick units from set-up positions.
class FlickTest : public MatchTest {
  protected:
    GameObject* marker = nullptr;

    void SetUp() override {
        engine.scenes().add(-1, "Game-c#", [this] {
            build();
            marker = &GameObject::create("Marker", game::tags::mouseHelperBegin);
        });
        engine.scenes().load("Game-c#");
        // Longer than the one-second glide, during which units are moved by script and their
        // colliders are off.
        frames(70);  // glides done
    }
    // The index must be 0 to 4, since build() makes five units for a tag and nothing here checks
    // the range.
    GameObject& unit(const char* tag, int i = 3) {
        return *GameObject::findGameObjectsWithTag(tag)[i];
    }
    // Drags `u` to a marker `distance` behind it (along -x) and releases.
    void flick(GameObject& u, float distance) {
        Vec3 p = u.transform().position();
        marker->transform().setPosition({p.x - distance, p.y, -0.5f});
        auto* c = u.getComponent<playerController>();
        // The drag handler has to run before the release, which acts on the distance and direction
        // the drag has measured.
        c->onPointerDrag();
        c->onPointerUp();
        frames(1);
    }
    static float speed(GameObject& u) {
        return u.getComponent<Rigidbody>()->velocity().magnitude();
    }
};

// Power is the drag, capped at 3, times 9 and the team's factor: 0.75 gives 6.75 * 1.2 = 8.1, and
// both 3 and 5 give 27 * 1.2 = 32.4. Below 0.75 nothing happens and the turn is kept.
struct PowerCase {
    const char* name;
    float drag;
    bool flicks;
    float power;  // team 0: power 7, factor 1.2
};

void PrintTo(const PowerCase& c, std::ostream* os) {
    *os << c.name;
}

class FlickPower : public FlickTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(FlickPower, GrowsWithTheDragUpToThreeUnits) {
    GameObject& u = unit(game::tags::Player);
    flick(u, GetParam().drag);
    // A flick uses up the right to shoot, so the flag must have dropped exactly when a flick was
    // expected.
    EXPECT_EQ(!director->match.canShoot, GetParam().flicks);
    if (!GetParam().flicks) {
        EXPECT_EQ(speed(u), 0);
        return;
    }
    EXPECT_TRUE(logged("shoot power: " + formatNumber(GetParam().power)));
    EXPECT_TRUE(director->match.shootHappened);
}

INSTANTIATE_TEST_SUITE_P(Drags, FlickPower,
                         ::testing::Values(PowerCase{"TooShort", 0.74f, false, 0},
                                           PowerCase{"Shortest", 0.75f, true, 6.75f * 1.2f},
                                           PowerCase{"Full", 3, true, 27 * 1.2f},
                                           PowerCase{"BeyondFull", 5, true, 27 * 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlickTest, OneFlickATurnAndTheImpulsePointsAwayFromTheFinger) {
    GameObject& u = unit(game::tags::Player);
    flick(u, 2);
    Vec2 v = u.getComponent<Rigidbody>()->velocity();
    EXPECT_GT(v.x, 0);  // dragged back along -x, it flies along +x
    EXPECT_NEAR(v.y, 0, 1e-3f);
    GameObject& other = unit(game::tags::Player, 4);
    // This drag is long enough by itself; it is refused because the first flick has spent the
    // turn, whichever unit made it.
    flick(other, 2);
    EXPECT_EQ(speed(other), 0);
    EXPECT_EQ(director->match.playerShoots + director->match.playerPasses, 1);
}

TEST_F(FlickTest, PassesAndShotsSplitAtPowerFifteen) {
    // Team 0 multiplies by 1.2 and a drag by 9: these drags give 14.99 and 15.01.
    flick(unit(game::tags::Player, 3), 14.99f / 1.2f / 9.0f);
    EXPECT_EQ(director->match.playerPasses, 1);
    EXPECT_EQ(director->match.playerShoots, 0);
    // Clearing the flag and working the turn out again gives side 1 its right to shoot back
    // without waiting for the first flick to play out.
    director->match.shootHappened = false;
    director->roundTurnManager();  // side 1's turn again
    flick(unit(game::tags::Player, 4), 15.01f / 1.2f / 9.0f);
    EXPECT_EQ(director->match.playerShoots, 1);
}

TEST_F(FlickTest, TheOtherSidesTurnRefusesTheFlick) {
    director->setNewRound(1);  // the CPU's turn
    GameObject& u = unit(game::tags::Player);
    flick(u, 2);
    EXPECT_TRUE(logged("<b>Exit here...</b>"));
    EXPECT_EQ(speed(u), 0);
}

TEST_F(FlickTest, TheSelectionRingLightsForTheSideThatMayAct) {
    GameObject& ring = GameObject::create("Ring");
    ring.addComponent<DiscRenderer>();
    // build() gives units no ring, so one is attached by hand. Its state follows the turn once a
    // frame, hence the single frame before each check.
    unit(game::tags::Player).getComponent<playerController>()->selectionCircle = &ring;
    frames(1);
    EXPECT_TRUE(ring.getComponent<DiscRenderer>()->enabled());
    director->setNewRound(1);
    frames(1);
    EXPECT_FALSE(ring.getComponent<DiscRenderer>()->enabled());
}

}  // namespace
