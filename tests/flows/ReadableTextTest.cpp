// Every text a player reads stands out from what is behind it: at least 4.5:1 in contrast
// (3:1 for large titles), measured on the drawn picture of every scene and panel; and none
// is drawn smaller than 12 sp.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiElements.h"
#include "engine/UiSystem.h"
#include "flows/EveryScreen.h"
#include "support/ColourBlindness.h"
#include "support/Offscreen.h"

using testing_support::caseName;
using testing_support::DriverSession;
using testing_support::everyScreenAt;
using testing_support::luminance;
using testing_support::Offscreen;
using testing_support::ScreenAtShape;
using testing_support::Shape;

namespace {

constexpr float kLargeText = 56;  // reference pixels: a title's size

float contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

float distance(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// What lies behind a text: among the pixels of the box it was drawn in, the half least like
// its ink (letters fill far less than half of their box), and of those the median.
engine::Color behind(const Offscreen& screen, const engine::Rect& r, engine::Color ink, int width,
                     int height) {
    std::vector<engine::Color> box;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min<int>(height, r.y + r.h); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min<int>(width, r.x + r.w); ++x)
            box.push_back(screen.at(x, y));
    if (box.empty()) return {};
    auto unlikeInk = [&](engine::Color a, engine::Color b) {
        return distance(a, ink) > distance(b, ink);
    };
    std::nth_element(box.begin(), box.begin() + box.size() / 2, box.end(), unlikeInk);
    box.resize(box.size() / 2 + 1);
    std::nth_element(box.begin(), box.begin() + box.size() / 2, box.end(),
                     [](engine::Color a, engine::Color b) { return luminance(a) < luminance(b); });
    return box[box.size() / 2];
}

class ReadableText : public ::testing::TestWithParam<ScreenAtShape> {};

TEST_P(ReadableText, EveryTextStandsOutFromWhatIsBehindIt) {
    DriverSession game(2);
    const Shape& shape = GetParam().shape;
    Offscreen screen(game.engine, shape.width, shape.height);
    ASSERT_TRUE(testing_support::openAndDraw(game, screen, GetParam()));
    std::vector<engine::UiSystem::Element> all = game.engine.ui().elements(false);
    // A veil drawn later dims what lies behind a panel on purpose: that is not for reading now.
    size_t lastVeil = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (auto* image = all[i].object->getComponent<engine::Image>();
            image && image->enabled() && image->color.a < 0.95f && image->color.a > 0.2f &&
            all[i].object->getComponent<engine::RectTransform>()->coversScreen)
            lastVeil = i;
    for (size_t i = lastVeil; i < all.size(); ++i) {
        const auto& e = all[i];
        auto* text = e.object->getComponent<engine::Text>();
        if (!text || !text->enabled() || text->text.empty() || text->color.a < 0.9f) continue;
        const engine::Rect& drawn = text->drawnRect();
        if (drawn.w <= 0 || drawn.h <= 0) continue;
        engine::Color ink = text->color;
        engine::Color back = behind(screen, drawn, ink, shape.width, shape.height);
        float ratio = contrast(luminance(ink), luminance(back));
        float least = text->fontSize >= kLargeText ? 3.0f : 4.5f;
        EXPECT_GE(ratio, least) << e.object->name << " \"" << text->text << "\": " << ratio
                                << ":1 against (" << back.r << ", " << back.g << ", " << back.b
                                << ")";
        float sp = text->drawnPixelSize() / game.engine.displayDensity();
        EXPECT_GE(sp, 12 - 0.5f) << e.object->name << " \"" << text->text << "\" is " << sp
                                 << " sp";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReadableText,
                         ::testing::ValuesIn(everyScreenAt({{"Phone", 2400, 1080},
                                                            {"SmallPhone", 800, 480}})),
                         caseName);

}  // namespace
