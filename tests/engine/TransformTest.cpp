/*
 * Checks the rotation conventions and the parent and child arithmetic of transforms. Euler angles
 * in degrees are turned into axes and compared with hand-worked vectors, then sent through a
 * quaternion and back. The hierarchy tests move between local and world positions in both
 * directions. Each test that creates objects declares its own Engine first, because
 * GameObject::create is not handed one.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
// Stands in the namespace of Vec3 because googletest looks for PrintTo there; in the unnamed
// namespace below it would not be found for this type.
void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component by itself, so one call can report up to
// three failures.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct AxisCase {
    Vec3 euler;
    Vec3 right, up, forward;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
}

class Axes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(Axes, FollowTheEulerRotation) {
    Engine engine;
    GameObject& o = GameObject::create("O");
    o.transform().setEulerAngles(GetParam().euler);
    expectNear(o.transform().right(), GetParam().right);
    expectNear(o.transform().up(), GetParam().up);
    expectNear(o.transform().forward(), GetParam().forward);
}

// Positive angles turn x towards y about z, y towards z about x, and z towards x about y. So 90
// about z takes right (1, 0, 0) to (0, 1, 0) and up (0, 1, 0) to (-1, 0, 0).
INSTANTIATE_TEST_SUITE_P(
    Rotations, Axes,
    ::testing::Values(AxisCase{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                      AxisCase{{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
                      // A disc lying on the pitch: right along +x, forward along -y.
                      AxisCase{{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      AxisCase{{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}));

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

TEST_P(EulerRoundTrip, ReadsBackTheAnglesItWasGiven) {
    Quat q = Quat::euler(GetParam());
    Vec3 back = q.eulerAngles();
    // Compare rotations, not numbers: different angle triples can name one rotation.
    Quat again = Quat::euler(back);
    // Where the three unit axes land fixes a rotation completely, so agreeing on them is enough.
    for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) expectNear(q * v, again * v);
    // With x at 90 or 270 the turns about y and z share one axis and only their combination is
    // defined, so the numbers may differ. Elsewhere they must return in the form given, 270 and
    // not -90.
    if (std::fabs(GetParam().x) < 89) expectNear(back, GetParam(), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{45, 0, 270},
                                           Vec3{0, 180, 5}, Vec3{30, 300, 120}, Vec3{90, 0, 0},
                                           Vec3{270, 45, 0}));

TEST(Transform, ChildrenFollowTheirParent) {
    Engine engine;
    GameObject& parent = GameObject::create("Parent");
    GameObject& child = GameObject::create("Child", "", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    parent.transform().setPosition({5, 5, -0.5f});
    parent.transform().setEulerAngles({0, 0, 90});
    // The parent's quarter turn takes the local (1, 0, 0) to (0, 1, 0), and adding (5, 5, -0.5)
    // gives (5, 6, -0.5).
    expectNear(child.transform().position(), {5, 6, -0.5f});
    parent.transform().setLocalScale({2, 2, 1});
    // Scale applies before rotation: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), hence y = 7.
    expectNear(child.transform().position(), {5, 7, -0.5f});
    // A world position has to be taken back through the parent's scale, rotation and place to
    // become the local one.
    child.transform().setPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 0, 0});
    EXPECT_EQ(parent.transform().child(0), &child.transform());
}

TEST(Transform, ReparentingKeepsTheWorldPlaceAndRefusesCycles) {
    Engine engine;
    GameObject& a = GameObject::create("A");
    GameObject& b = GameObject::create("B");
    a.transform().setPosition({3, 0, 0});
    b.transform().setPosition({1, 1, 0});
    b.transform().setParent(&a.transform());
    expectNear(b.transform().position(), {1, 1, 0});
    // The local position is worked out anew to hold the world place: (1, 1, 0) - (3, 0, 0) = (-2,
    // 1, 0).
    expectNear(b.transform().localPosition(), {-2, 1, 0});
    // A refused parent changes nothing: a stays a root, and the log says why.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(engine.log().contains("cannot become a child of its own child"));
}

}  // namespace
