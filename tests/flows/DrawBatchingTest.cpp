// Shapes in a row with the same texture go to the renderer as one call: the same picture with
// fewer calls, on the screens with the most to draw.
#include "engine/DrawContext.h"
#include "flows/DriverFixture.h"
#include "support/Offscreen.h"

namespace {

struct Frame {
    std::vector<uint32_t> pixels;
    int draws;
};

Frame drawn(testing_support::Offscreen& screen, bool batching) {
    engine::DrawContext::batching = batching;
    screen.render();
    engine::DrawContext::batching = true;
    return {screen.pixels(), screen.scene().batchesLastFrame()};
}

TEST(DrawBatching, TheSamePictureInFewerCalls) {
    for (const char* scene : {"Menu-c#", "Game-c#", "ShopTeam-c#", "Records"}) {
        SCOPED_TRACE(scene);
        testing_support::DriverSession game(4);
        testing_support::Offscreen screen(game.engine, 1280, 720);
        game.send({{"cmd", "load"}, {"scene", scene}});
        game.frames(90);
        Frame alone = drawn(screen, false), batched = drawn(screen, true);
        EXPECT_TRUE(alone.pixels == batched.pixels) << "the picture changed";
        EXPECT_LT(batched.draws, alone.draws);
    }
}

}  // namespace
