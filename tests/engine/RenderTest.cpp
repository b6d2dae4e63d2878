/*
 * Draws small scenes off screen and compares single pixels with the colours that the geometry
 * predicts. A test builds its objects inside loadScene, makes an Offscreen of a chosen size, calls
 * render and reads pixels, with y counted from the top. Where movement, input or a changed field
 * must take effect first, frames runs before render. Other tests count texture uploads and text
 * renderings, to show that unchanged content is reused between draws.
 */
#include "engine/Camera.h"
#include "engine/DrawContext.h"
#include "engine/Input.h"
#include "engine/Renderers.h"
#include "engine/System.h"
#include "engine/TextTexture.h"
#include "engine/UiElements.h"
#include "support/EngineTest.h"
#include "support/Offscreen.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::near;
using testing_support::Offscreen;

namespace {

// Unlike the red, blue, black and white used in the scenes, so a pixel where nothing was drawn can
// be told from any of them.
const Color kBackground = Color::rgb8(10, 20, 30);
const Color kRed = Color::rgb8(255, 0, 0);
const Color kBlue = Color::rgb8(0, 0, 255);

class RenderTest : public EngineTest {
  protected:
    // The orthographic size is half the height of the view, so 5 shows 10 units: 72 pixels a unit
    // on a screen 720 high, 36 on one 360 high. The pixel offsets in the disc, ring and trail
    // tests come from this. The camera looks from z = -30 towards larger z, so a smaller z is
    // nearer.
    void camera() {
        GameObject& cam = GameObject::create("Main Camera", "MainCamera");
        cam.transform().setPosition({0, 0, -30});
        auto& c = cam.addComponent<Camera>();
        c.orthographicSize = 5;
        c.backgroundColor = kBackground;
    }
    // Makes an object with a disc on it and returns the renderer, so a test can go on to set a
    // texture or keep a pointer for later. The radius is in world units.
    static DiscRenderer& disc(const std::string& name, Vec3 at, float radius, Color color) {
        GameObject& o = GameObject::create(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<DiscRenderer>();
        r.radius = radius;
        r.material->color = color;
        return r;
    }
};

TEST_F(RenderTest, ADiscAtTheOriginLandsAtTheScreenCentre) {
    loadScene("R", [&] {
        camera();
        disc("Disc", {0, 0, -0.5f}, 0.5f, kRed);
    });
    Offscreen screen(engine, 1280, 720);
    screen.render();
    EXPECT_TRUE(near(screen.at(640, 360), kRed));
    // Radius 0.5 of a 10-unit-high view is 36 pixels at 720 high.
    EXPECT_TRUE(near(screen.at(640 + 30, 360), kRed));
    // 42 lies six pixels beyond the rim at 36 and the 30 above lies six inside it, so neither
    // sample touches the smoothed edge.
    EXPECT_TRUE(near(screen.at(640 + 42, 360), kBackground));
    EXPECT_TRUE(near(screen.at(5, 5), kBackground));
}

// The discs of each pair overlap fully, two units or 144 pixels from the centre. On the left the
// nearer one is created first, on the right last, so drawing simply in order of creation, or in
// the reverse order, would get one of the pairs wrong.
TEST_F(RenderTest, TheNearerObjectCoversTheFartherWhateverTheirOrder) {
    loadScene("R", [&] {
        camera();
        disc("Near", {-2, 0, -0.6f}, 0.5f, kRed);
        disc("Far", {-2, 0, -0.4f}, 0.5f, kBlue);
        disc("FarFirst", {2, 0, 0.0f}, 0.5f, kBlue);
        disc("NearLater", {2, 0, -1.0f}, 0.5f, kRed);
    });
    Offscreen screen(engine, 1280, 720);
    screen.render();
    EXPECT_TRUE(near(screen.at(640 - 144, 360), kRed));
    EXPECT_TRUE(near(screen.at(640 + 144, 360), kRed));
}

TEST_F(RenderTest, ARendererSwitchedOffDrawsNothing) {
    DiscRenderer* r = nullptr;
    loadScene("R", [&] {
        camera();
        r = &disc("Disc", {0, 0, -0.5f}, 1, kRed);
    });
    // Switched off after the scene is loaded but before the first draw. The disc would cover the
    // centre with a radius of 36 pixels at this size, so a background pixel there means it was
    // skipped.
    r->setEnabled(false);
    Offscreen screen(engine, 640, 360);
    screen.render();
    EXPECT_TRUE(near(screen.at(320, 180), kBackground));
}

TEST_F(RenderTest, TexturedRingsAndDiscsDrawWithSmoothEdges) {
    // One flat colour over all 64 pixels, so the checks do not depend on which part of the texture
    // lands on which pixel.
    TextureRef blue = std::make_shared<Texture>("blue", 8, 8);
    std::fill(blue->pixels(), blue->pixels() + 64, Texture::pack(kBlue));
    loadScene("R", [&] {
        camera();
        GameObject& o = GameObject::create("Rim");
        o.transform().setPosition({0, 0, -0.5f});
        auto& ring = o.addComponent<RingRenderer>();
        ring.innerRadius = 1;
        ring.outerRadius = 2;
        ring.material->mainTexture = blue;
        disc("Flag", {3, 0, -0.5f}, 0.5f, {1, 1, 1, 1}).material->mainTexture = blue;
    });
    Offscreen screen(engine, 1280, 720);
    screen.render();
    EXPECT_TRUE(near(screen.at(640 + 108, 360), kBlue));  // 1.5 units out: on the ring
    EXPECT_TRUE(near(screen.at(640, 360), kBackground));  // its hole
    EXPECT_TRUE(near(screen.at(640 + 216, 360), kBlue));  // the textured disc
    // Across the outer edge, 144 pixels out, some pixel blends the two colours.
    bool blended = false;
    // The outer radius of 2 units puts the rim 144 pixels out, and these nine pixels straddle it.
    // A hard edge would jump straight from blue to background and leave blended false.
    for (int x = 640 + 140; x <= 640 + 148; ++x)
        blended =
            blended || (!near(screen.at(x, 360), kBlue) && !near(screen.at(x, 360), kBackground));
    EXPECT_TRUE(blended);
}

TEST_F(RenderTest, APictureDrawnMuchSmallerAveragesItsDetail) {
    // A one-pixel checkerboard drawn at a fifth of its size reads as grey, not as a pattern.
    TextureRef checks = std::make_shared<Texture>("checks", 64, 64);
    // Neighbouring pixels alternate between black and white, so the picture's average is 0.5 in
    // each channel.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checks->at(x, y) = Texture::pack((x + y) % 2 ? Color{1, 1, 1} : Color{0, 0, 0});
    loadScene("R", [&] {
        camera();
        disc("Small", {0, 0, -0.5f}, 0.1f, {1, 1, 1, 1}).material->mainTexture = checks;
    });
    Offscreen screen(engine, 1280, 720);  // radius 0.1 of 10 units at 720: 14 pixels across
    screen.render();
    // 64 texels across about 14 pixels is more than four texels a pixel. Picking a single texel
    // would give about 0 or 1, while averaging gives about 0.5. Five neighbouring pixels are
    // checked so that one lucky sample cannot pass.
    for (int dx = -2; dx <= 2; ++dx) {
        Color c = screen.at(640 + dx, 360);
        EXPECT_NEAR(c.r, 0.5f, 0.1f) << dx;
    }
}

TEST_F(RenderTest, TrailsShowFromMediumQualityUp) {
    GameObject* ball = nullptr;
    loadScene("R", [&] {
        camera();
        ball = &GameObject::create("Ball");
        ball->transform().setPosition({-3, 0, -0.5f});
        auto& trail = ball->addComponent<TrailRenderer>();
        trail.startColor = kRed;
        trail.time = 5;
    });
    // Thirty steps of 0.2 carry the ball from x = -3 to x = 3. A frame runs after each step so
    // that the trail sees the positions between; a single jump would leave it only the ends.
    for (int i = 0; i < 30; ++i) {
        ball->transform().translate({0.2f, 0, 0});
        frames(1);
    }
    Offscreen screen(engine, 1280, 720);
    const int x = 640 - 144;  // one unit left of the centre, where the ball passed
    // The same scene is drawn three times with only the quality level changed, so any difference
    // at the sampled pixel comes from that level. By the end the ball is four units away from it
    // and cannot be what shows there.
    for (auto [level, visible] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, true}}) {
        QualitySettings::setLevel(level);
        screen.render();
        EXPECT_EQ(!near(screen.at(x, 360), kBackground, 0.05f), visible)
            << QualitySettings::names()[level];
    }
}

TEST_F(RenderTest, TexturesAreUploadedOnceAndAgainOnlyWhenTouched) {
    TextureRef tex = std::make_shared<Texture>("t", 4, 4);
    std::fill(tex->pixels(), tex->pixels() + 16, Texture::pack(kBlue));
    loadScene("R", [&] {
        camera();
        disc("Disc", {0, 0, -0.5f}, 1, {1, 1, 1, 1}).material->mainTexture = tex;
    });
    Offscreen screen(engine, 640, 360);
    // Three draws of an unchanged texture must share a single upload.
    for (int i = 0; i < 3; ++i) screen.render();
    EXPECT_EQ(screen.scene().textures().uploads(), 1);
    EXPECT_TRUE(near(screen.at(320, 180), kBlue));
    // Writing through the raw pointer tells the texture nothing. The call to touch() is what marks
    // the new pixels for upload; without it the next draw would go on using the blue copy.
    std::fill(tex->pixels(), tex->pixels() + 16, Texture::pack(kRed));
    tex->touch();
    screen.render();
    EXPECT_EQ(screen.scene().textures().uploads(), 2);
    EXPECT_TRUE(near(screen.at(320, 180), kRed));
}

// A screen size in pixels, used as the parameter of the corner tests.
struct ScreenSize {
    int w, h;
};

// Prints a size as "1280x720" in the output of a failing test.
void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.w << "x" << s.h;
}

class CornerAnchors : public RenderTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(CornerAnchors, StayInTheirCorners) {
    const auto [w, h] = GetParam();
    // Anchors count y upwards, so {0, 1} is the top left corner, while screenRect and the pixels
    // count y downwards. That is why an anchor y of 1 is expected at pixel row 0 below.
    const Vec2 corners[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    loadScene("U", [&] {
        camera();
        GameObject& canvas = GameObject::create("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        for (int i = 0; i < 4; ++i) {
            GameObject& e = GameObject::create("Corner" + std::to_string(i), "", &canvas);
            e.addComponent<RectTransform>().place(corners[i], {0, 0}, {100, 100});
            e.addComponent<Image>().color = kRed;
        }
    });
    Offscreen screen(engine, w, h);
    screen.render();
    // Read after render, because the scale depends on the size of the screen being drawn. Sizes
    // given to place are in canvas units, and this turns the 100 into pixels.
    float side = 100 * RectTransform::canvasScale();
    for (int i = 0; i < 4; ++i) {
        Rect r = GameObject::find("Corner" + std::to_string(i))
                     ->getComponent<RectTransform>()
                     ->screenRect();
        // An image anchored to the right or bottom must end at the edge, so it starts one side
        // before it: with a side of 100 on a screen 1280 wide, at 1180.
        float expectX = corners[i].x == 0 ? 0 : w - side;
        float expectY = corners[i].y == 1 ? 0 : h - side;
        EXPECT_NEAR(r.x, expectX, 0.5f) << i;
        EXPECT_NEAR(r.y, expectY, 0.5f) << i;
        EXPECT_NEAR(r.w, side, 0.5f) << i;
        // Samples the third pixel in from each edge. On a screen 1280 wide that is x = 2 or x =
        // 1277, the same distance from either side.
        int px = corners[i].x == 0 ? 2 : w - 3;
        int py = corners[i].y == 1 ? 2 : h - 3;
        EXPECT_TRUE(near(screen.at(px, py), kRed)) << i;
    }
    // Rules out images stretched over the screen, which would pass the colour checks in the
    // corners.
    EXPECT_TRUE(near(screen.at(w / 2, h / 2), kBackground));
}

// Three shapes of screen, 16:9, 20:9 and 4:3, so that anchoring is tried on wide and on narrow
// ones.
INSTANTIATE_TEST_SUITE_P(Screens, CornerAnchors,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080},
                                           ScreenSize{1024, 768}));

TEST_F(RenderTest, HalfAFillCoversTheLeftHalfOfItsImage) {
    loadScene("U", [&] {
        camera();
        GameObject& canvas = GameObject::create("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& bar = GameObject::create("Bar", "", &canvas);
        // At 1920 by 1080 the checks take one canvas unit as one pixel. The bar then spans x = 560
        // to 1360, and half a fill ends at 960, the middle of the screen. The samples stand 10
        // pixels inside each end and 10 to either side of that middle.
        bar.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {800, 200});
        auto& image = bar.addComponent<Image>();
        image.color = kBlue;
        image.fillMethod = Image::Fill::Horizontal;
        image.fillAmount = 0.5f;
    });
    Offscreen screen(engine, 1920, 1080);
    screen.render();
    EXPECT_TRUE(near(screen.at(960 - 390, 540), kBlue));
    EXPECT_TRUE(near(screen.at(960 - 10, 540), kBlue));
    EXPECT_TRUE(near(screen.at(960 + 10, 540), kBackground));
    EXPECT_TRUE(near(screen.at(960 + 390, 540), kBackground));
}

TEST_F(RenderTest, UnchangedTextIsNotRenderedAgain) {
    Text* label = nullptr;
    loadScene("U", [&] {
        camera();
        GameObject& canvas = GameObject::create("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& t = GameObject::create("Label", "", &canvas);
        t.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {600, 120});
        label = &t.addComponent<Text>();
        label->text = "Goal!";
        label->fontSize = 80;
    });
    Offscreen screen(engine, 1280, 720);
    // Repeated draws without a change must reuse the first rendering of the text.
    for (int i = 0; i < 5; ++i) screen.render();
    EXPECT_EQ(label->renders(), 1);
    bool inked = false;
    // Which pixels the letters cover depends on the font, so the row through the middle is
    // searched until one differs clearly from the background.
    for (int x = 540; x < 740 && !inked; ++x) inked = !near(screen.at(x, 360), kBackground, 0.2f);
    EXPECT_TRUE(inked);
    // The changed text accounts for the second rendering; the change of colour after it must not
    // add a third.
    label->text = "Goal!!";
    screen.render();
    label->color = kRed;  // a colour change is a tint, not a new rendering
    screen.render();
    EXPECT_EQ(label->renders(), 2);
}

}  // namespace

namespace {

// The caret stands after the text as this frame draws it, however the text just changed.
TEST_F(RenderTest, AFieldsCaretFollowsTheTextItsFrameDraws) {
    InputField* field = nullptr;
    Text* shown = nullptr;
    loadScene("U", [&] {
        camera();
        GameObject& canvas = GameObject::create("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& box = GameObject::create("Field", "", &canvas);
        // The box is centred and covers the pixel (960, 540), where the test clicks to give the
        // field focus.
        box.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {1200, 120});
        field = &box.addComponent<InputField>();
        GameObject& t = GameObject::create("FieldText", "", &box);
        t.addComponent<RectTransform>().fill();
        shown = &t.addComponent<Text>();
        shown->fontSize = 60;
        shown->alignment = Text::Align::Left;
        // The field shows its text through this separate Text, so the drawn width is read from
        // shown and not from the field.
        field->textComponent = shown;
    });
    Offscreen screen(engine, 1920, 1080);
    // Press and release go into separate frames, as a real click would arrive.
    engine.input().queue({InputEvent::Kind::PointerDown, {960, 540}});
    frames(1);
    engine.input().queue({InputEvent::Kind::PointerUp, {960, 540}});
    frames(1);
    ASSERT_TRUE(field->isFocused());
    field->setText("WWWWWWWWWW");
    // A frame runs between setText and render so that the field can pass the new text on, and
    // drawnRect is read only after the draw it describes.
    frames(1);
    screen.render();
    Rect before = shown->drawnRect();
    field->setText("W");
    frames(1);
    screen.render();
    Rect now = shown->drawnRect();
    // If the short text were not narrower, the two pixel checks below would look at the same place
    // and ask for opposite colours.
    ASSERT_LT(now.w, before.w);
    // The caret is expected 3 pixels past the right end of the text, in the text's colour. The
    // last check looks past the end of the long text, where a caret placed by the previous width
    // would stand.
    EXPECT_TRUE(near(screen.at(static_cast<int>(now.x + now.w + 3), 540), shown->color, 0.2f));
    EXPECT_TRUE(near(screen.at(static_cast<int>(before.x + before.w + 3), 540), kBackground));
}

}  // namespace

namespace {

// A number that must stay whole is drawn smaller to fit its box, down to its smallest size.
TEST_F(RenderTest, ANumberTooWideForItsBoxIsDrawnSmallerDownToItsSmallestSize) {
    Text* shown = nullptr;
    loadScene("U", [&] {
        camera();
        GameObject& canvas = GameObject::create("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& t = GameObject::create("Balance", "", &canvas);
        t.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 90});
        shown = &t.addComponent<Text>();
        shown->fontSize = 54;
        shown->bold = true;
        // The largest 32-bit integer, ten digits long.
        shown->text = "2147483647";
    });
    Offscreen screen(engine, 1920, 1080);
    screen.render();
    // Measured on the screen after a draw, so it is in pixels like drawnRect and the two widths
    // can be compared.
    float box = shown->gameObject().getComponent<RectTransform>()->screenRect().w;
    EXPECT_GT(shown->drawnRect().w, box);  // at its own size it does not fit
    // Setting a smallest size is what allows the text to shrink. The draw before it kept size 54
    // and ran over the box.
    shown->smallestFontSize = 28;
    screen.render();
    EXPECT_LE(shown->drawnRect().w, box);
    EXPECT_EQ(shown->text, "2147483647");  // whole
    shown->text = "1500";
    screen.render();
    // At size 28 the text would be only about half as tall as at 54, so a height above 50 shows
    // that the earlier shrinking did not stick to the label.
    EXPECT_GT(shown->drawnRect().h, 50);  // a short number keeps its size
}

}  // namespace

namespace {

// Labels showing the same text share one rendering, and a text shown again after its labels
// went is not rendered again; past the budget the oldest kept texts go.
TEST_F(RenderTest, LabelsShareTheirTextsAndTextsShownBeforeAreNotRenderedAgain) {
    // Loads the whole scene anew on each call, so the second call has six new labels with the same
    // two texts.
    auto build = [&] {
        loadScene("Texts", [&] {
            camera();
            GameObject& canvas = GameObject::create("Canvas");
            canvas.addComponent<RectTransform>();
            canvas.addComponent<Canvas>();
            for (int i = 0; i < 6; ++i) {
                GameObject& t = GameObject::create("Label", "", &canvas);
                // The anchors climb from 0.1 to 0.85 in steps of 0.15, which spreads the labels
                // over the height of the screen.
                t.addComponent<RectTransform>().place({0.5f, 0.1f + 0.15f * i}, {0, 0}, {600, 80});
                t.addComponent<Text>().text = i < 3 ? "Power" : "Time";
            }
        });
    };
    Offscreen screen(engine, 1280, 720);
    // The counter is static and may already have moved in earlier tests, so only differences from
    // this value are compared.
    int before = SharedText::renderings();
    build();
    screen.render();
    EXPECT_EQ(SharedText::renderings() - before, 2) << "one rendering a text, not one a label";
    build();  // the same screen again: its labels are new, their texts are not
    screen.render();
    EXPECT_EQ(SharedText::renderings() - before, 2);

    // An empty scene takes the labels away first, so the two texts are merely kept and no longer
    // in use, and the filler can push them out.
    loadScene("Empty", [&] { camera(); });
    // 200 different texts at a large size are meant to exceed the budget. That they do shows at
    // the end, where "Power" and "Time" have to be rendered again.
    for (int i = 0; i < 200; ++i) SharedText::get("filler text " + std::to_string(i), 64, true);
    EXPECT_LE(SharedText::keptBytes(), SharedText::budgetBytes);
    // Taken after the filler, so its own renderings are not counted in the final difference.
    int filled = SharedText::renderings();
    build();
    screen.render();
    EXPECT_EQ(SharedText::renderings() - filled, 2) << "the oldest kept texts went first";
}

}  // namespace
