// A frame that would hand the renderer the same as the last is not drawn again; anything that
// moves, a picture that changes or a lost screen draws the next one, and the picture left on
// screen is the one a full redraw would make.
#include <chrono>
#include <thread>

#include "content/art/Art.h"
#include "flows/DriverFixture.h"
#include "support/GlScreen.h"
#include "support/Offscreen.h"

namespace {

using testing_support::DriverSession;
using testing_support::GlScreen;
using testing_support::Offscreen;

TEST(FrameReuse, AStillScreenIsNotDrawnAgainAndLooksTheSame) {
    DriverSession game(4);
    Offscreen screen(game.engine, 1280, 720);
    game.send({{"cmd", "load"}, {"scene", "ShopTeam-c#"}});
    game.frames(90);
    EXPECT_TRUE(screen.render()) << "the first frame of a screen is drawn";
    game.frames(1);
    EXPECT_FALSE(screen.render()) << "nothing moved, yet the frame was drawn again";
    EXPECT_EQ(screen.scene().callsLastFrame(), 0);
    EXPECT_GT(screen.scene().batchesLastFrame(), 0);
    std::vector<uint32_t> kept = screen.pixels();
    screen.redrawNext();
    EXPECT_TRUE(screen.render()) << "a redraw was asked for";
    EXPECT_TRUE(kept == screen.pixels()) << "the frame left on screen differs from a redraw";
}

TEST(FrameReuse, WhatChangesIsDrawn) {
    DriverSession game(4);
    Offscreen screen(game.engine, 1280, 720);
    game.send({{"cmd", "load"}, {"scene", "ShopTeam-c#"}});
    game.frames(90);
    screen.render();
    game.send({{"cmd", "press"}, {"name", "TeamCard-1"}});
    game.frames(2);
    EXPECT_TRUE(screen.render()) << "a card was pressed";
    game.frames(240);
    screen.render();
    EXPECT_FALSE(screen.render()) << "settled again";
}

TEST(FrameReuse, MovingScreensAreDrawnEveryFrame) {
    // The menu's title balls turn and the match's turn bar runs down.
    for (const char* scene : {"Menu-c#", "Game-c#"}) {
        SCOPED_TRACE(scene);
        DriverSession game(4);
        Offscreen screen(game.engine, 1280, 720);
        game.send({{"cmd", "load"}, {"scene", scene}});
        game.frames(90);
        screen.render();
        for (int i = 0; i < 3; ++i) {
            game.frames(1);
            EXPECT_TRUE(screen.render()) << "frame " << i;
        }
    }
}

}  // namespace

namespace {

// Drawing only where a frame differs leaves the same picture as drawing it whole, frame after
// frame, through a window's renderer, on screens where something moves: the menu's balls and
// beating button, a match's flick with its trail, and a team shop card answering a press.
TEST(FrameReuse, DrawingWhereAFrameDiffersLeavesThePictureAWholeRedrawMakes) {
    struct Case {
        const char* scene;
        nlohmann::json action;
    };
    const std::vector<Case> cases = {
        {"Menu-c#", {{"cmd", "step"}, {"frames", 1}}},
        {"Game-c#", {{"cmd", "step"}, {"frames", 1}}},
        {"ShopTeam-c#", {{"cmd", "press"}, {"name", "TeamCard-1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        DriverSession game(4);
        GlScreen partly(game.engine, 1280, 720), whole(game.engine, 1280, 720);
        if (!partly.ready() || !whole.ready()) GTEST_SKIP() << GlScreen::why();
        game.send({{"cmd", "load"}, {"scene", c.scene}});
        game.frames(90);
        // A picture that arrives between the two drawings of a frame would tell them apart.
        for (int i = 0; i < 6000 && !content::Art::get().allPainted(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (std::string(c.scene) == "Game-c#") game.send(game.flickAtBallCommand("Player"));
        int drawnInPart = 0;
        for (int i = 0; i < 40; ++i) {
            if (i == 1) game.send(c.action);
            engine::SceneRenderer::partialRedraw = true;
            bool drawn = partly.render();
            engine::SceneRenderer::partialRedraw = false;
            ASSERT_EQ(whole.render(), drawn) << "frame " << i;
            engine::SceneRenderer::partialRedraw = true;
            double share = partly.scene().redrawnShareLastFrame();
            drawnInPart += share > 0 && share < 1;
            if (drawn) {
                ASSERT_TRUE(partly.pixels() == whole.pixels()) << "frame " << i;
            }
            game.frames(1);
        }
        EXPECT_GT(drawnInPart, 0) << "no frame was drawn in part";
    }
}

}  // namespace
