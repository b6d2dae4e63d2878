// Everything a player can press lies inside the screen's safe area, 48 reference pixels from
// its edges, and is a touch target of at least 110 reference pixels each way: on every scene
// and panel, at a phone's shape (with and without a notch), a tablet's and a laptop's.
#include <algorithm>

#include "engine/Camera.h"
#include "flows/DriverFixture.h"
#include "flows/EveryScreen.h"

using Json = nlohmann::json;
using testing_support::caseName;
using testing_support::DriverSession;
using testing_support::everyScreenAt;
using testing_support::ScreenAtShape;
using testing_support::Shape;

namespace {

class ScreenFit : public ::testing::TestWithParam<ScreenAtShape> {};

TEST_P(ScreenFit, EveryButtonIsLargeEnoughAndInsideTheScreensEdges) {
    DriverSession game(2);
    const Shape& shape = GetParam().shape;
    game.engine.setScreenSize(shape.width, shape.height);
    game.engine.setSafeInsets(shape.insets);
    GetParam().screen.open(game);
    ASSERT_TRUE(game.visible(GetParam().screen.mustShow));
    // Reference pixels to screen pixels, as the interface scales them, banners' strips too.
    const engine::Edges& in = shape.insets;
    float strips = engine::Screen::topStrip() + engine::Screen::bottomStrip();
    float scale = std::min((shape.width - in.left - in.right) / 1920.0f,
                           (shape.height - in.top - in.bottom) / (1080.0f + strips));
    float edge = 48 * scale, least = 110 * scale;
    int pressable = 0;
    // How large the smallest target is for a finger on a device of this shape, noted in the
    // test's record (the layout does not size for the density yet).
    float density = game.engine.displayDensity(), smallestDp = 1e9f;
    Json elements = game.send({{"cmd", "ui"}})["elements"];
    for (const Json& e : elements) {
        if (!e["active"] || !e.contains("interactable")) continue;
        ++pressable;
        float x = e["rect"][0], y = e["rect"][1], w = e["rect"][2], h = e["rect"][3];
        std::string name = e["name"];
        smallestDp = std::min({smallestDp, w / density, h / density});
        EXPECT_GE(w, least - 0.5f) << name << " is " << w / scale << " wide";
        EXPECT_GE(h, least - 0.5f) << name << " is " << h / scale << " high";
        EXPECT_GE(x, in.left + edge - 0.5f) << name;
        EXPECT_GE(y, in.top + edge - 0.5f) << name;
        EXPECT_LE(x + w, shape.width - in.right - edge + 0.5f) << name;
        EXPECT_LE(y + h, shape.height - in.bottom - edge + 0.5f) << name;
    }
    EXPECT_GT(pressable, 0);
    RecordProperty("smallestTargetDp", std::to_string(smallestDp));
}

// The notched phone held with its camera cut-out on the left, rounded corners on the right
// and the gesture bar along the bottom.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenFit,
    ::testing::ValuesIn(everyScreenAt({{"Phone", 2400, 1080},
                                       {"NotchedPhone", 2400, 1080, {130, 0, 70, 60}},
                                       {"Laptop", 1366, 768},
                                       {"Tablet", 2048, 1536}})),
    caseName);

}  // namespace
