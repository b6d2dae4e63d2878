// The two sides told apart without colour: side 2's discs wear a notched rim, and the turn
// is said in words with an arrow. Checked on the match's picture as viewers without each
// kind of cone would see it.
#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "flows/DriverFixture.h"
#include "support/ColourBlindness.h"
#include "support/Offscreen.h"

using Json = nlohmann::json;
using testing_support::Deficiency;
using testing_support::Offscreen;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kUnitRadius = 0.9f;

// How broken a disc's rim is, as seen by `eyes` (none: as drawn): the mean change of light
// between points a sixteenth of the round apart, over the rim's brightest. A whole rim,
// shaded from top to bottom, changes little; a notched one changes from rim to notch.
float brokenness(const Offscreen& screen, const Json& unit, const Deficiency* eyes) {
    engine::Vec3 centre{unit["position"][0], unit["position"][1], unit["position"][2]};
    engine::Vec2 c = engine::Camera::mainView().worldToScreen(centre, kWidth, kHeight);
    engine::Vec2 edge = engine::Camera::mainView().worldToScreen(
        centre + engine::Vec3{kUnitRadius * 0.9f, 0, 0}, kWidth, kHeight);
    float r = edge.x - c.x;
    constexpr int kPoints = 96;
    float light[kPoints], brightest = 0;
    for (int i = 0; i < kPoints; ++i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / kPoints;
        engine::Color seen = screen.at(static_cast<int>(std::lround(c.x + r * std::cos(a))),
                                       static_cast<int>(std::lround(c.y + r * std::sin(a))));
        if (eyes) seen = testing_support::seenWith(*eyes, seen);
        light[i] = testing_support::luminance(seen);
        brightest = std::max(brightest, light[i]);
    }
    float change = 0;
    for (int i = 0; i < kPoints; ++i) change += std::fabs(light[i] - light[(i + 6) % kPoints]);
    return change / kPoints / std::max(brightest, 1e-3f);
}

TEST(SidesApart, TheSidesRimsDifferInShapeToEveryEye) {
    testing_support::DriverSession game(3);
    Offscreen screen(game.engine, kWidth, kHeight);
    game.send({{"cmd", "load"}, {"scene", "Game-c#"}});
    game.frames(90);
    screen.render();
    Json side1 = game.send({{"cmd", "objects"}, {"tag", "Player"}})["objects"][0];
    Json side2 = game.send({{"cmd", "objects"}, {"tag", "Opponent"}})["objects"][0];

    const Deficiency all[] = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                              Deficiency::Tritanopia};
    for (const Deficiency* eyes :
         {static_cast<const Deficiency*>(nullptr), &all[0], &all[1], &all[2]}) {
        SCOPED_TRACE(eyes ? static_cast<int>(*eyes) : -1);
        float solid = brokenness(screen, side1, eyes);
        float notched = brokenness(screen, side2, eyes);
        EXPECT_LT(solid, 0.2f) << "side 1's rim is whole";
        EXPECT_GT(notched, 0.3f) << "side 2's rim is cut by its notches";
    }
}

TEST(SidesApart, TheTurnIsSaidInWordsTowardTheSideToPlay) {
    struct Case {
        int gameMode;
        const char* side1;
        const char* side2;
    };
    for (Case c : {Case{0, "\xE2\x97\x80 Your turn", "CPU's turn \xE2\x96\xB6"},
                   Case{1, "\xE2\x97\x80 Player 1", "Player 2 \xE2\x96\xB6"}}) {
        SCOPED_TRACE(c.gameMode);
        testing_support::DriverSession game(3);
        game.set("GameMode", c.gameMode);
        game.send({{"cmd", "load"}, {"scene", "Game-c#"}});
        game.frames(90);
        EXPECT_EQ(game.text("TurnText"), c.side1);
        game.send(game.flickAtBallCommand("Player"));
        for (double t = 0; t < 8 && !game.state()["opponentsTurn"].get<bool>(); t += 0.25)
            game.seconds(0.25);
        EXPECT_EQ(game.text("TurnText"), c.side2);
    }
}

}  // namespace
