// A frame that would hand the renderer the same as the last is not drawn again; anything that
// moves, a picture that changes or a lost screen draws the next one, and the picture left on
// screen is the one a full redraw would make.
#include "flows/DriverFixture.h"
#include "support/Offscreen.h"

namespace {

using testing_support::DriverSession;
using testing_support::Offscreen;

TEST(FrameReuse, AStillScreenIsNotDrawnAgainAndLooksTheSame) {
    DriverSession game(4);
    Offscreen screen(game.engine, 1280, 720);
    game.send({{"cmd", "load"}, {"scene", "ShopTeam-c#"}});
    game.frames(90);
    EXPECT_TRUE(screen.render()) << "the first frame of a screen is drawn";
    game.frames(1);
    EXPECT_FALSE(screen.render()) << "nothing moved, yet the frame was drawn again";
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
