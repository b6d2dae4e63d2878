// A goal plays a sting and a crowd's roar in the same frame: two different sounds, which
// together stay under full scale.
#include "flows/DriverFixture.h"
#include "match/GlobalGameManager.h"
#include "support/Mixdown.h"

using testing_support::DriverSession;

namespace {

TEST(GoalSounds, TheStingAndTheRoarAreDifferentSoundsThatNeverClipTogether) {
    DriverSession game(2);
    game.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    game.frames(40);
    auto* director = engine::GameObject::findObjectOfType<game::GlobalGameManager>();
    ASSERT_NE(director, nullptr);
    ASSERT_FALSE(director->goalSfx.empty());
    ASSERT_FALSE(director->goalHappenedSfx.empty());
    for (const engine::ClipRef& sting : director->goalSfx)
        for (const engine::ClipRef& roar : director->goalHappenedSfx) {
            EXPECT_NE(sting->name, roar->name);
            sting->waitUntilMade();
            roar->waitUntilMade();
            ASSERT_FALSE(sting->samples.empty() || roar->samples.empty());
            // Both at volume 1, as the goal plays them.
            int clamped = 0;
            std::vector<int16_t> out =
                testing_support::mixdown({&sting->samples, &roar->samples}, &clamped);
            engine::Limiter(sting->sampleRate).process(out.data(), out.size(), 1);
            EXPECT_EQ(clamped, 0) << sting->name << " with " << roar->name;
            EXPECT_LE(testing_support::peakOf(out), std::lround(engine::Limiter::kCeiling * 32767))
                << sting->name << " with " << roar->name;
        }
}

}  // namespace
