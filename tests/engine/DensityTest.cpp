// The display's density where the platform does not say: like the devices of each shape.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Density.h"
#include "engine/Engine.h"

namespace {

struct Shape {
    int width, height;
    float density;  // screen pixels to one dp
};

TEST(Density, EachShapeIsGivenTheDensityOfTheDevicesThatHaveIt) {
    const Shape shapes[] = {
        {2400, 1080, 2.625f},  // a phone of about 420 dpi
        {1080, 2400, 2.625f},  // held upright
        {1920, 1080, 2.625f},  // a 1080p phone
        {800, 480, 1.5f},      // a small phone of about 240 dpi
        {1280, 720, 2},        // a 720p phone
        {2560, 1440, 3.5f},    // a 1440p phone
        {2048, 1536, 2},       // a tablet, 768 dp across its short side
        {1366, 768, 1},        // a laptop
        {1600, 900, 1},        // a laptop
    };
    for (const Shape& s : shapes)
        EXPECT_FLOAT_EQ(engine::phoneLikeDensity(s.width, s.height), s.density)
            << s.width << "x" << s.height;
}

TEST(Density, TheEngineFollowsItsScreenUntilToldOtherwise) {
    engine::Engine engine;
    engine.setScreenSize(800, 480);
    EXPECT_FLOAT_EQ(engine.displayDensity(), 1.5f);
    engine.setDisplayDensity(420 / 160.0f);  // --dpi 420
    EXPECT_FLOAT_EQ(engine.displayDensity(), 2.625f);
    for (float unknown : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        engine.setDisplayDensity(unknown);
        EXPECT_FLOAT_EQ(engine.displayDensity(), 1.5f) << unknown;
    }
}

}  // namespace
