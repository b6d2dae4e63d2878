// The match's small celebrations (sparks, confetti, the net giving) play at the higher
// graphics levels and rest under "Low".

#include "content/juice/Confetti.h"
#include "content/juice/NetGive.h"
#include "content/juice/Sparks.h"
#include "engine/GameObject.h"
#include "engine/System.h"
#include "flows/DriverFixture.h"

namespace {

using engine::GameObject;

// Sends the ball into a disc and into the goal at three graphics levels, and expects sparks,
// confetti and a stretched net only above level 0. The effects are brief, so the tests step frame
// by frame and keep the largest value seen, then wait and check that all has come to rest. start
// sets the level before it loads the scene, and a component found by on belongs to that scene, so
// it must be fetched again after another start.
class Juice : public testing_support::DriverFixture, public testing::WithParamInterface<int> {
  protected:
    Juice() : DriverFixture(5) {}

    void start() {
        engine::QualitySettings::setLevel(GetParam());
        send({{"cmd", "load"}, {"scene", "Game-c#"}});
        frames(70);
    }
    bool plays() const { return GetParam() > 0; }
    template <class T>
    T& on(const char* name) {
        GameObject* o = GameObject::find(name);
        EXPECT_NE(o, nullptr) << name;
        // The object must exist and carry a T, as both are dereferenced here.
        return *o->getComponent<T>();
    }
    void shoot(std::array<double, 2> from, std::array<double, 2> velocity) {
        send({{"cmd", "teleport"},
              {"name", "Ball"},
              {"position", {from[0], from[1], -0.5}},
              {"velocity", {velocity[0], velocity[1]}}});
    }
};

TEST_P(Juice, AHardHitOnADiscThrowsSparksASoftOneNone) {
    start();
    auto& sparks = on<content::Sparks>("Sparks");
    // Rolled gently at the opponent's disc left of the centre's right: no sparks.
    shoot({0, 2.2}, {4, 0});
    for (int i = 0; i < 60 && sparks.flying() == 0; ++i) frames(1);
    EXPECT_EQ(sparks.flying(), 0u);
    // Driven hard at the same disc.
    start();
    auto& again = on<content::Sparks>("Sparks");
    shoot({0, 2.2}, {28, 0});
    size_t most = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        most = std::max(most, again.flying());
    }
    // Compares two truths, so level 0 must show no sparks at all and the other levels at least
    // one.
    EXPECT_EQ(most > 0, plays());
    shoot({0, -8}, {0, 0});  // picked up and set down where nothing strikes it
    frames(30);
    EXPECT_EQ(again.flying(), 0u) << "sparks die out";
}

TEST_P(Juice, AGoalShowersConfettiAndTheNetGivesAndSettles) {
    start();
    auto& confetti = on<content::Confetti>("Confetti");
    GameObject* rightNet = nullptr;
    for (auto* give : GameObject::findObjectsOfType<content::NetGive>())
        if (give->side > 0) rightNet = &give->gameObject();
    ASSERT_NE(rightNet, nullptr);
    // A copy taken before the shot, to measure the net's return against.
    engine::Vec3 rest = rightNet->transform().position();

    shoot({15.5, -1}, {14, 0});
    float widest = 1;
    size_t flakes = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        widest = std::max(widest, rightNet->transform().localScale().x);
        flakes = std::max(flakes, confetti.falling());
    }
    // Required at all levels: without a goal, a still net under "Low" would prove nothing.
    ASSERT_TRUE(state()["goalHappened"]);
    EXPECT_EQ(flakes > 0, plays());
    EXPECT_EQ(widest > 1.1f, plays());
    frames(60);
    EXPECT_FLOAT_EQ(rightNet->transform().localScale().x, 1);
    EXPECT_NEAR(rightNet->transform().position().x, rest.x, 1e-4);
    frames(120);
    EXPECT_EQ(confetti.falling(), 0u) << "the shower ends";
}

INSTANTIATE_TEST_SUITE_P(Quality, Juice, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return engine::QualitySettings::names()[info.param];
                         });

}  // namespace
