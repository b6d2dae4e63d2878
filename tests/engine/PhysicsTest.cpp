/*
 * Runs small scenes of discs and boxes through the engine's physics and checks how bodies move,
 * which contacts are reported and what ray, circle and finger queries find. Scenes are built
 * inside the function given to loadScene, and the tests then set velocities, advance time with
 * frames() and read the results. Probes on the objects write contacts into the shared events list,
 * which count() searches afterwards. A frame is 1/60 s while physics moves in steps of 0.02 s, so
 * many expected positions carry a tolerance of about one step.
 */
#include "support/EngineTest.h"

#include <functional>
#include <tuple>

#include "engine/Physics.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Probe;

namespace {

class PhysicsTest : public EngineTest {
  protected:
    // A disc body of the given mass at a place, with a probe recording its contacts.
    GameObject& disc(const std::string& name, const std::string& tag, Vec3 at, float mass = 1,
                     float radius = 0.5f) {
        GameObject& o = GameObject::create(name, tag);
        o.transform().setPosition(at);
        auto& rb = o.addComponent<Rigidbody>();
        rb.mass = mass;
        o.addComponent<CircleCollider>().radius = radius;
        // The probe writes into the fixture's list under this name; an entry reads as name, kind
        // and the other object's tag, as in "Unit:collision:ball".
        o.addComponent<Probe>(&events, name);
        return o;
    }
    // A box without a Rigidbody, which the tests rely on to stay where it is put. As a trigger it
    // reports what enters it but stops nothing.
    GameObject& wall(const std::string& name, const std::string& tag, Vec3 at, Vec2 size,
                     bool trigger = false) {
        GameObject& o = GameObject::create(name, tag);
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        o.addComponent<Probe>(&events, name);
        return o;
    }
    // Only for objects that have a Rigidbody, such as those from disc(); the component is
    // dereferenced unchecked.
    static Rigidbody& body(GameObject& o) { return *o.getComponent<Rigidbody>(); }
    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

// The mass must not be zero, as the expected velocity is the impulse divided by it.
struct ImpulseCase {
    float mass;
    Vec2 impulse;
};

void PrintTo(const ImpulseCase& c, std::ostream* os) {
    *os << "mass " << c.mass << " impulse (" << c.impulse.x << ", " << c.impulse.y << ")";
}

// PhysicsTest is already a test fixture, so the parameter comes in through WithParamInterface and
// not through a second fixture base.
class ImpulseOnMass : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseOnMass, ChangesVelocityByImpulseOverMass) {
    GameObject* o = nullptr;
    loadScene("P", [&] { o = &disc("Unit", "Player", {0, 0, -0.5f}, GetParam().mass); });
    body(*o).addImpulse(GetParam().impulse);
    // Read with no frame in between, so the impulse has to show at once: {8, 6} on mass 4 gives
    // {2, 1.5}.
    Vec2 v = body(*o).velocity();
    EXPECT_NEAR(v.x, GetParam().impulse.x / GetParam().mass, 1e-4f);
    EXPECT_NEAR(v.y, GetParam().impulse.y / GetParam().mass, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Impulses, ImpulseOnMass,
                         ::testing::Values(ImpulseCase{1, {3, 0}}, ImpulseCase{0.5f, {0, -2}},
                                           ImpulseCase{4, {8, 6}}, ImpulseCase{2.5f, {-10, 5}}));

TEST_F(PhysicsTest, ImpulseBeforeTheBodyExistsIsKept) {
    loadScene("P", [&] {
        GameObject& o = disc("Ball", "ball", {0, 0, -0.5f}, 0.5f);
        // Applied while the scene is still being built, so the impulse has to be held until there
        // is a body to take it: 1 / 0.5 gives 2.
        body(o).addImpulse({1, 0});
    });
    EXPECT_NEAR(body(*GameObject::find("Ball")).velocity().x, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, LinearDragSlowsABodyThatWouldOtherwiseCoast) {
    GameObject *free = nullptr, *dragged = nullptr;
    loadScene("P", [&] {
        free = &disc("Free", "", {0, 0, -0.5f});
        // Five units from the other disc, so the two never touch and drag is the only difference
        // between them.
        dragged = &disc("Dragged", "", {0, 5, -0.5f});
        body(*dragged).linearDrag = 2;
    });
    body(*free).setVelocity({4, 0});
    body(*dragged).setVelocity({4, 0});
    frames(60);
    EXPECT_NEAR(body(*free).velocity().x, 4.0f, 1e-3f);
    EXPECT_NEAR(free->transform().position().x, 4.0f, 0.1f);
    // A drag of 2 over one second leaves about 4 * e^-2 = 0.54, well inside the two bounds.
    EXPECT_LT(body(*dragged).velocity().x, 1.0f);
    EXPECT_GT(body(*dragged).velocity().x, 0.1f);
}

TEST_F(PhysicsTest, ForceActsOverOneStep) {
    GameObject* o = nullptr;
    loadScene("P", [&] { o = &disc("Unit", "", {0, 0, -0.5f}, 2); });
    body(*o).addForce({10, 0});
    frames(2);  // 2/60 s covers one 0.02 s step
    // 10 / 2 is an acceleration of 5, which over 0.02 s adds 0.1.
    EXPECT_NEAR(body(*o).velocity().x, 10.0f / 2.0f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, ContactBeginReachesBothOnceWithTheOthersTag) {
    GameObject* unit = nullptr;
    loadScene("P", [&] {
        // The radii add up to 0.8, so the discs meet after 2.2 units, about 0.22 s into the second
        // that is run.
        unit = &disc("Unit", "Player", {-3, 0, -0.5f});
        disc("Ball", "ball", {0, 0, -0.5f}, 0.3f);
    });
    body(*unit).setVelocity({10, 0});
    frames(60);
    EXPECT_EQ(count("Unit:collision:ball"), 1);
    EXPECT_EQ(count("Ball:collision:Player"), 1);
}

TEST_F(PhysicsTest, BodiesBounceOffWalls) {
    GameObject* ball = nullptr;
    loadScene("P", [&] {
        ball = &disc("Ball", "ball", {0, 0, -0.5f});
        ball->getComponent<CircleCollider>()->bounciness = 0.8f;
        wall("Wall", "wall", {3, 0, -0.5f}, {1, 10});
    });
    body(*ball).setVelocity({6, 0});
    frames(60);
    EXPECT_EQ(count("Ball:collision:wall"), 1);
    EXPECT_EQ(count("Wall:collision:ball"), 1);
    // The ball comes back at about 6 * 0.8 = 4.8; the bound of 3 leaves room for losses but rules
    // out a ball that merely stops.
    EXPECT_LT(body(*ball).velocity().x, -3.0f);
}

TEST_F(PhysicsTest, TriggerEnterReachesBothAndBlocksNothing) {
    GameObject* ball = nullptr;
    loadScene("P", [&] {
        ball = &disc("Ball", "ball", {0, 0, -0.5f});
        wall("Goal", "opponentGoalTrigger", {3, 0, -0.5f}, {1, 4}, true);
    });
    body(*ball).setVelocity({6, 0});
    frames(60);
    EXPECT_EQ(count("Ball:trigger:opponentGoalTrigger"), 1);
    EXPECT_EQ(count("Goal:trigger:ball"), 1);
    EXPECT_EQ(count("Ball:collision:opponentGoalTrigger"), 0);
    // The goal ends at 3.5, so a ball of radius 0.5 is wholly past it only beyond 4.
    EXPECT_GT(ball->transform().position().x, 4.0f);
}

TEST_F(PhysicsTest, DisabledColliderHasNoContactAndNoRayHit) {
    GameObject* ball = nullptr;
    GameObject* post = nullptr;
    loadScene("P", [&] {
        ball = &disc("Ball", "ball", {0, 0, -0.5f});
        post = &wall("Post", "gatePost", {3, 0, -0.5f}, {1, 4});
    });
    post->getComponent<BoxCollider>()->setEnabled(false);
    // Asked before any frame runs: switching a collider off must count for queries at once, as
    // must switching it on again below.
    EXPECT_FALSE(Physics::raycast({{3, 0, -30}}).has_value());
    body(*ball).setVelocity({6, 0});
    frames(60);
    EXPECT_EQ(count("Ball:collision:gatePost"), 0);
    EXPECT_GT(ball->transform().position().x, 4.0f);
    post->getComponent<BoxCollider>()->setEnabled(true);
    // The ball has rolled on to about 6 by now, so only the post can be hit at 3.
    EXPECT_TRUE(Physics::raycast({{3, 0, -30}}).has_value());
}

// Rays start at z -30 and run towards greater z, so the smaller z is nearer the camera: Unit is
// met at 29.5, Pitch at 30 and Below at 30.2.
TEST_F(PhysicsTest, RayCastReturnsTheColliderNearestTheCamera) {
    loadScene("P", [&] {
        wall("Pitch", "pitch", {0, 0, 0}, {20, 20});
        disc("Unit", "Player", {0, 0, -0.5f});
        disc("Below", "Player", {0.2f, 0, 0.2f});
    });
    auto hit = Physics::raycast({{0.1f, 0, -30}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name, "Unit");
    EXPECT_NEAR(hit->distance, 29.5f, 1e-4f);
    // Outside the discs but on the pitch, which reaches 10 each way from its centre.
    auto pitchOnly = Physics::raycast({{5, 5, -30}});
    ASSERT_TRUE(pitchOnly.has_value());
    EXPECT_EQ(pitchOnly->gameObject->name, "Pitch");
    EXPECT_FALSE(Physics::raycast({{50, 50, -30}}).has_value());
    // A ray of length 10 from -30 ends at -20, far short of the disc at -0.5.
    EXPECT_FALSE(Physics::raycast({{0, 0, -30}}, 10).has_value());
}

TEST_F(PhysicsTest, ACircleCastStopsAtTheFirstSolidColliderOnItsWay) {
    GameObject* near = nullptr;
    loadScene("P", [&] {
        wall("Zone", "zone", {2, 0, 0}, {1, 4}, true);  // a trigger: swept through
        near = &disc("Near", "Player", {5, 0.5f, -0.5f}, 1, 1);
        wall("Wall", "wall", {10, 0, 0}, {1, 20});
    });
    struct CastCase {
        const char* what;
        Vec2 direction;
        const GameObject* ignore;
        const char* hits;  // null: nothing
        // Where the moving disc's centre is when it touches. Near has radius 1 and lies 0.5 off
        // the path, so the centres are 1.5 apart at contact: 5 - sqrt(2.25 - 0.25) is about 3.59.
        // The wall's face is at 9.5, which stops the centre at 9.
        float centreX;
    } cases[] = {
        {"the disc first", {1, 0}, nullptr, "Near", 5 - std::sqrt(1.5f * 1.5f - 0.25f)},
        {"past the ignored disc, the wall", {1, 0}, near, "Wall", 9.5f - 0.5f},
        {"nothing behind", {-1, 0}, nullptr, nullptr, 0},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = Physics::circleCast({0, 0}, 0.5f, c.direction, 30, c.ignore);
        ASSERT_EQ(hit.has_value(), c.hits != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->gameObject->name, c.hits);
        EXPECT_NEAR(hit->centre.x, c.centreX, 0.02f);
        // The cast starts at x 0 and runs along x, so the distance travelled equals the centre's
        // x.
        EXPECT_NEAR(hit->distance, c.centreX, 0.02f);
    }
    // Near is touched only at 3.59. The trigger would be touched at 1, within this reach, so no
    // hit also shows that it is passed over.
    EXPECT_FALSE(Physics::circleCast({0, 0}, 0.5f, {1, 0}, 2).has_value()) << "out of reach";
}

// A finger 2 units across: a disc of radius 0.5 takes taps out to 1 from its centre, one
// already wider keeps its own outline, and what takes no finger takes none.
TEST_F(PhysicsTest, AFingerPicksTheNearestThingThatTakesOneWithinItsReach) {
    loadScene("P", [&] {
        for (auto [name, x, radius] :
             {std::tuple{"Small", 0.0f, 0.5f}, {"Neighbour", 1.8f, 0.5f}, {"Wide", 10.0f, 1.5f}})
            disc(name, "Player", {x, 0, -0.5f}, 1, radius)
                .getComponent<CircleCollider>()
                ->takesFinger = true;
        // takesFinger is left as it is by default, so a touch beside the ball finds nothing.
        disc("Ball", "ball", {0, 6, -0.5f});
        wall("Zone", "zone", {0, -6, 0}, {1, 1}, true);
        wall("Goal", "zone", {4, -6, 0}, {1, 1}, true).getComponent<BoxCollider>()->takesFinger =
            true;
    });
    struct FingerCase {
        const char* what;
        // At 0.95 both small discs are in reach and the Neighbour wins, being 0.85 away against
        // 0.95. At 11.6 the distance to Wide is 1.6, just past its own radius of 1.5. At 4.6 the
        // point is 0.1 outside the Goal's edge, and a trigger's outline is not grown.
        Vec2 at;
        const char* picks;  // null: nothing
    } cases[] = {
        {"just past the small disc's edge", {-0.9f, 0}, "Small"},
        {"past its grown outline", {-1.1f, 0}, nullptr},
        {"the nearer of two in reach", {0.95f, 0}, "Neighbour"},
        {"inside a wide disc's reach of nothing", {11.6f, 0}, nullptr},
        {"beside something that takes no finger", {0.9f, 6}, nullptr},
        {"beside a trigger that says it takes one", {4.6f, -6}, nullptr},
    };
    for (const FingerCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = Physics::fingerTarget(c.at, 2);
        ASSERT_EQ(hit.has_value(), c.picks != nullptr);
        if (hit) {
            EXPECT_EQ(hit->gameObject->name, c.picks);
        }
    }
}

TEST_F(PhysicsTest, WritingAPositionTeleportsTheBody) {
    GameObject* o = nullptr;
    loadScene("P", [&] { o = &disc("Unit", "", {0, 0, -0.5f}); });
    body(*o).setVelocity({1, 0});
    frames(5);
    o->transform().setPosition({7, -3, -0.5f});
    // No frame has run since the position was written, so the query has to see the body in its new
    // place already.
    EXPECT_TRUE(Physics::raycast({{7, -3, -30}}).has_value());
    frames(1);
    // The velocity of 1 survives the move, so the disc goes on from 7 by about a frame's travel.
    EXPECT_NEAR(o->transform().position().x, 7.0f + 1.0f / 60.0f, 0.03f);
    EXPECT_NEAR(o->transform().position().y, -3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(o->transform().position().z, -0.5f);
}

TEST_F(PhysicsTest, FrozenRotationStaysPutAfterAGlancingHit) {
    GameObject *frozen = nullptr, *spinning = nullptr;
    loadScene("P", [&] {
        frozen = &disc("Frozen", "", {0, 0, -0.5f});
        body(*frozen).freezeRotation = true;
        // Friction is what turns a disc struck off its centre. It is set on both discs and on the
        // strikers, so that only freezeRotation tells the two apart.
        frozen->getComponent<CircleCollider>()->friction = 1;
        spinning = &disc("Spinning", "", {0, 5, -0.5f});
        spinning->getComponent<CircleCollider>()->friction = 1;
        // Each striker passes 0.8 above its target's centre, less than the 1.0 at which the discs
        // would miss, so the hit is glancing.
        for (float y : {0.8f, 5.8f}) {
            GameObject& striker = disc("Striker" + std::to_string(y), "", {-3, y, -0.5f});
            body(striker).setVelocity({8, 0});
            striker.getComponent<CircleCollider>()->friction = 1;
        }
    });
    frames(60);
    EXPECT_FLOAT_EQ(body(*frozen).angularVelocity(), 0);
    EXPECT_NE(body(*spinning).angularVelocity(), 0);
    EXPECT_NEAR(frozen->transform().eulerAngles().z, 0, 1e-3f);
}

TEST_F(PhysicsTest, InactiveObjectLeavesTheWorldAndComesBack) {
    GameObject* o = nullptr;
    loadScene("P", [&] { o = &disc("Unit", "", {2, 2, -0.5f}); });
    o->setActive(false);
    // No frame runs between the change and the query, so leaving the world must take effect at
    // once, and so must coming back.
    EXPECT_FALSE(Physics::raycast({{2, 2, -30}}).has_value());
    o->setActive(true);
    EXPECT_TRUE(Physics::raycast({{2, 2, -30}}).has_value());
}

}  // namespace

namespace {

// A ball rolling right at a wall whose shape, scale or parent a test changes after the
// bodies exist: only the edit tells the world to rebuild.
class PhysicsEditTest : public PhysicsTest {
  protected:
    // Both pointers belong to the scene that build() loaded last and are set again by every call.
    GameObject* ball = nullptr;
    GameObject* block = nullptr;
    int scenes = 0;
    void build() {
        // The counter gives each scene a name of its own, as one test builds several in a row.
        loadScene("E" + std::to_string(++scenes), [&] {
            ball = &disc("Ball", "ball", {0, 0, -0.5f}, 1, 0.5f);
            // The wall's near face is at 2.5, so an unedited ball of radius 0.5 turns back with
            // its centre at 2.
            block = &wall("Block", "wall", {3, 0, -0.5f}, {1, 4});
        });
        body(*ball).setVelocity({4, 0});
    }
    // How far right the ball got before it bounced back, over a second.
    float reach() {
        float furthest = -1e9f;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            // The largest x is kept and not the last one, because the ball may have rolled back by
            // the end of the second.
            furthest = std::max(furthest, ball->transform().position().x);
        }
        return furthest;
    }
};

TEST_F(PhysicsEditTest, AShapeEditAfterTheBodyExistsCountsAtTheNextStep) {
    struct Edit {
        const char* what;
        std::function<void(GameObject& ball, GameObject& block)> apply;
        // Tripling the wall's width about x 3 moves its face to 1.5, which stops the ball at 1.0;
        // a ball of radius 1.5 also stops at 2.5 - 1.5 = 1.0. The extra 0.05 is slack, while a
        // missed edit would let the ball reach about 2.
        float reachAtMost;  // the ball's centre stops short of the grown wall or disc
    };
    const Edit edits[] = {
        {"a wider wall",
         [](GameObject&, GameObject& b) {
             b.getComponent<BoxCollider>()->size = Vec2{3, 4};
         },
         1.05f},
        {"a bigger ball",
         [](GameObject& b, GameObject&) { b.getComponent<CircleCollider>()->radius = 1.5f; },
         1.05f},
        {"a scaled wall",
         [](GameObject&, GameObject& b) {
             b.transform().setLocalScale({3, 1, 1});
         },
         1.05f},
        {"a wall under a scaled parent",
         [](GameObject&, GameObject& b) {
             GameObject& parent = GameObject::create("Parent");
             // The parent is put at the block's own place before the two are joined, so that
             // scaling it widens the wall about its centre and does not shift it.
             parent.transform().setPosition({3, 0, -0.5f});
             b.transform().setParent(&parent.transform(), true);
             // Only the parent is written to here; the block's shape has to follow a change made
             // above it in the hierarchy.
             parent.transform().setLocalScale({3, 1, 1});
         },
         1.05f},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        build();
        // Two frames carry the ball only about 0.1 units, so it is still clear of every grown
        // shape when the edit is made.
        frames(2);  // the bodies exist and have stepped
        e.apply(*ball, *block);
        EXPECT_LT(reach(), e.reachAtMost);
    }
}

TEST_F(PhysicsEditTest, WithoutAnEditTheWallStaysAsBuilt) {
    build();
    frames(2);
    // Assigning what a field already holds is no edit; the ball reaches the wall's face.
    block->getComponent<BoxCollider>()->size = Vec2{1, 4};
    ball->getComponent<CircleCollider>()->radius = 0.5f;
    float furthest = reach();
    EXPECT_GT(furthest, 1.9f);
    EXPECT_LT(furthest, 2.1f);
}

TEST_F(PhysicsEditTest, ATuningEditReachesASleepingBodyWhenItIsWoken) {
    build();
    body(*ball).setVelocity({0, 0});
    frames(120);                  // long enough for Box2D to put it to sleep
    body(*ball).linearDrag = 50;  // edited while it sleeps
    // Setting a velocity wakes the body, and the drag written during its sleep must already count
    // in the steps that follow.
    body(*ball).setVelocity({4, 0});
    frames(30);
    // With a drag of 50 the ball coasts about 4 / 50 = 0.08 units; without it, half a second at
    // speed 4 would take it to about 2.
    EXPECT_LT(ball->transform().position().x, 0.3f);
}

}  // namespace
