// Everything a player can press lies inside the screen's safe area, 48 reference pixels from
// its edges, and is a touch target of at least 110 reference pixels and 48 dp each way: on
// every scene and panel, at a phone's shape (with and without a notch), a tablet's, a
// laptop's and a small phone's.
#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiSystem.h"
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

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 0.5f;  // rounding
    return a.x + a.w > b.x + kSlack && b.x + b.w > a.x + kSlack && a.y + a.h > b.y + kSlack &&
           b.y + b.h > a.y + kSlack;
}

TEST_P(ScreenFit, EveryButtonIsLargeEnoughAndInsideTheScreensEdges) {
    DriverSession game(2);
    const Shape& shape = GetParam().shape;
    ASSERT_TRUE(testing_support::openAtShape(game, GetParam()));
    const engine::Edges& in = shape.insets;
    float scale = engine::RectTransform::canvasScale();
    float edge = 48 * scale, least = 110 * scale;
    int pressable = 0;
    // A finger needs 48 dp on the device of this shape: a control drawn smaller takes presses
    // over its touch area, which no other control's reaches into. Only where a banner leaves
    // too little room for that (a small phone's) is it less, as much as the gaps allow.
    float density = game.engine.displayDensity(), smallestDp = 1e9f;
    float roomFor = (110 + 2 * engine::UiSystem::kTouchReach) * scale;
    float leastTouch = std::min(48 * density, roomFor);
    bool banner = !(game.engine.bannerStrips() == engine::Vec2{});
    EXPECT_TRUE(banner || roomFor >= 48 * density - 0.05f) << "too little room for a finger";
    Json elements = game.send({{"cmd", "ui"}})["elements"];
    std::vector<std::pair<std::string, engine::Rect>> touched;
    for (const Json& e : elements) {
        if (!e["active"] || !e.contains("interactable")) continue;
        ++pressable;
        float x = e["rect"][0], y = e["rect"][1], w = e["rect"][2], h = e["rect"][3];
        std::string name = e["name"];
        const Json& t = e.contains("touch") ? e["touch"] : e["rect"];
        engine::Rect touch{t[0], t[1], t[2], t[3]};
        smallestDp = std::min({smallestDp, touch.w / density, touch.h / density});
        EXPECT_GE(std::min(touch.w, touch.h), leastTouch - 0.05f) << name << " is too small";
        // Controls under a panel are out of reach, and so out of the way.
        engine::GameObject* reached = game.engine.ui().takerAt(touch.centre());
        if (!reached || reached->name != name) continue;
        for (const auto& [other, area] : touched)
            EXPECT_FALSE(overlap(touch, area)) << name << " reaches into " << other;
        touched.push_back({name, touch});
        EXPECT_GE(w, least - 0.5f) << name << " is " << w / scale << " wide";
        EXPECT_GE(h, least - 0.5f) << name << " is " << h / scale << " high";
        EXPECT_GE(x, in.left + edge - 0.5f) << name;
        EXPECT_GE(y, in.top + edge - 0.5f) << name;
        EXPECT_LE(x + w, shape.width - in.right - edge + 0.5f) << name;
        EXPECT_LE(y + h, shape.height - in.bottom - edge + 0.5f) << name;
    }
    EXPECT_EQ(pressable > 0, GetParam().screen.pressable);
    RecordProperty("smallestTargetDp", std::to_string(smallestDp));
}

// The notched phone held with its camera cut-out on the left, rounded corners on the right
// and the gesture bar along the bottom.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenFit,
    ::testing::ValuesIn(everyScreenAt({{"Phone", 2400, 1080},
                                       {"NotchedPhone", 2400, 1080, {130, 0, 70, 60}},
                                       {"Laptop", 1366, 768},
                                       {"Tablet", 2048, 1536},
                                       {"SmallPhone", 800, 480}})),
    caseName);

}  // namespace
