#include <functional>

#include "engine/Camera.h"
#include "engine/Density.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/UiElements.h"
#include "engine/UiSystem.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Probe;

namespace {

// A canvas with one button in the middle of the screen above a collider on the pitch.
class UiTest : public EngineTest {
  protected:
    Button* button = nullptr;
    InputField* field = nullptr;
    int clicks = 0;

    void SetUp() override {
        loadScene("U", [this] {
            GameObject& cam = GameObject::create("Main Camera", "MainCamera");
            cam.transform().setPosition({0, 0, -30});
            cam.addComponent<Camera>();
            GameObject& unit = GameObject::create("Unit", "Player");
            unit.transform().setPosition({0, 0, -0.5f});
            unit.addComponent<CircleCollider>().radius = 3;
            unit.addComponent<Probe>(&events, "unit");

            GameObject& canvas = GameObject::create("Canvas");
            canvas.addComponent<RectTransform>();
            canvas.addComponent<Canvas>();
            GameObject& b = GameObject::create("Pause", "", &canvas);
            b.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {300, 100});
            b.addComponent<Image>();
            button = &b.addComponent<Button>();
            button->addListener([this] { ++clicks; });

            GameObject& f = GameObject::create("Name", "", &canvas);
            f.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, -300}, {500, 100});
            field = &f.addComponent<InputField>();
            field->characterLimit = 5;
        });
        events.clear();
    }

    // Screen points for a 1920x1080 screen: the button spans x 810..1110, y 490..590.
    void press(Vec2 at) {
        engine.input().queue({InputEvent::Kind::PointerDown, at});
        frames(1);
    }
    void release(Vec2 at) {
        engine.input().queue({InputEvent::Kind::PointerUp, at});
        frames(1);
    }
    void type(const std::string& text) {
        InputEvent e{InputEvent::Kind::Text};
        e.text = text;
        engine.input().queue(e);
        frames(1);
    }
    int unitEvents(const std::string& hook) {
        return static_cast<int>(std::count(events.begin(), events.end(), "unit:" + hook));
    }
};

struct ClickCase {
    const char* name;
    Vec2 down, up;
    bool interactable;
    int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClicks : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, OnlyForAPressAndReleaseInsideWhileInteractable) {
    button->interactable = GetParam().interactable;
    press(GetParam().down);
    release(GetParam().up);
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ButtonClicks,
    ::testing::Values(ClickCase{"PressAndReleaseInside", {960, 540}, {1000, 560}, true, 1},
                      ClickCase{"ReleaseOutside", {960, 540}, {960, 900}, true, 0},
                      ClickCase{"PressOutsideReleaseInside", {100, 100}, {960, 540}, true, 0},
                      ClickCase{"NotInteractable", {960, 540}, {960, 540}, false, 0},
                      // Released inside, but it travelled: a swipe across, not a click.
                      ClickCase{"SwipeAcrossIt", {850, 540}, {1080, 540}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, APressedButtonLooksPressedOnlyWhileThePointerIsOnIt) {
    press({960, 540});
    EXPECT_TRUE(button->isPressed());
    engine.input().queue({InputEvent::Kind::PointerMove, {960, 900}});
    frames(1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->tintNow(), button->normalColor);
    button->interactable = false;
    EXPECT_EQ(button->tintNow(), button->disabledColor);
}

TEST_F(UiTest, APressOnAButtonDoesNotReachTheColliderBelow) {
    press({960, 540});
    release({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(unitEvents("drag"), 0);
    EXPECT_EQ(unitEvents("up"), 0);
    // Beside the button the unit is pressed as usual.
    press({960 + 200, 540});
    release({960 + 200, 540});
    EXPECT_EQ(unitEvents("drag"), 1);
    EXPECT_EQ(unitEvents("up"), 1);
}

TEST_F(UiTest, AHiddenButtonTakesNoPress) {
    button->gameObject().setActive(false);
    press({960, 540});
    release({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(unitEvents("up"), 1);
}

TEST_F(UiTest, AFieldTakesTypedTextUpToItsCapOnceTapped) {
    type("ignored");
    EXPECT_EQ(field->text, "");
    press({960, 840});
    release({960, 840});
    EXPECT_TRUE(field->isFocused());
    type("Zoë");
    type("abcdef");
    EXPECT_EQ(field->text, "Zoëab");  // five characters, the ë counting as one
    engine.input().queue({InputEvent::Kind::KeyDown, {}, Key::Backspace});
    frames(1);
    EXPECT_EQ(field->text, "Zoëa");
    engine.input().queue({InputEvent::Kind::KeyUp, {}, Key::Backspace});
    frames(1);
    engine.input().queue({InputEvent::Kind::KeyDown, {}, Key::Backspace});
    engine.input().queue({InputEvent::Kind::KeyDown, {}, Key::Backspace});
    frames(1);
    EXPECT_EQ(field->text, "Zoë");  // a key held down deletes once
    press({100, 100});              // a tap elsewhere ends the editing
    EXPECT_FALSE(field->isFocused());
    type("x");
    EXPECT_EQ(field->text, "Zoë");
}

// A phone's browser edits through a field of the page: the engine says which field is
// edited and where it stands, takes the keyboard's whole text with the field's limit, and
// ends the editing at the keyboard's Done as at Return.
TEST_F(UiTest, AFieldEditedThroughAPlatformKeyboardKeepsItsLimitAndEnds) {
    std::string ended;
    field->onEndEdit = [&](const std::string& text) { ended = text; };
    EXPECT_FALSE(engine.ui().editing());
    press({960, 840});
    release({960, 840});
    auto editing = engine.ui().editing();
    ASSERT_TRUE(editing);
    EXPECT_EQ(editing->field, field->gameObject().id());
    auto centre = engine.ui().centreOf("Name");  // where the field is drawn
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(editing->rect.x + editing->rect.w / 2, centre->x);
    EXPECT_FLOAT_EQ(editing->rect.y + editing->rect.h / 2, centre->y);
    EXPECT_GT(editing->rect.w, editing->rect.h);
    EXPECT_EQ(editing->characterLimit, 5);
    engine.ui().replaceEditedText("Zoëabcdef");
    EXPECT_EQ(field->text, "Zoëab");
    EXPECT_EQ(engine.ui().editing()->text, "Zoëab");
    engine.ui().endEditing();
    EXPECT_EQ(ended, "Zoëab");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(engine.ui().editing());
    engine.ui().replaceEditedText("late");  // nothing is edited any more
    EXPECT_EQ(field->text, "Zoëab");
}

// Focusing a field that holds text selects it, as phone and desktop fields do.
class FieldSelection;
struct SelectionCase {
    const char* name;
    std::function<void(FieldSelection&)> then;  // what the player does after tapping the field
    const char* text;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class FieldSelection : public UiTest, public ::testing::WithParamInterface<SelectionCase> {
  public:
    void key(Key k) {
        engine.input().queue({InputEvent::Kind::KeyDown, {}, k});
        frames(1);
        engine.input().queue({InputEvent::Kind::KeyUp, {}, k});
        frames(1);
    }
    void tapField() {
        press({960, 840});
        release({960, 840});
    }
    void typeText(const std::string& text) { type(text); }
};

TEST_P(FieldSelection, TheFirstKeyAfterFocusActsOnTheWholeText) {
    field->setText("Play");
    tapField();
    EXPECT_TRUE(field->isSelected());
    GetParam().then(*this);
    EXPECT_EQ(field->text, GetParam().text);
    EXPECT_FALSE(field->isSelected());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldSelection,
    ::testing::Values(
        SelectionCase{"TypingReplacesIt", [](FieldSelection& t) { t.typeText("Kim"); }, "Kim"},
        SelectionCase{"BackspaceClearsIt", [](FieldSelection& t) { t.key(Key::Backspace); }, ""},
        SelectionCase{"ACaretKeyKeepsItForEditing",
                      [](FieldSelection& t) {
                          t.key(Key::End);
                          t.typeText("er");
                      },
                      "Playe"},
        SelectionCase{"ASecondTapKeepsItForEditing",
                      [](FieldSelection& t) {
                          t.tapField();
                          t.key(Key::Backspace);
                      },
                      "Pla"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AnEmptyFieldOrOneSetFromCodeHasNoSelection) {
    press({960, 840});
    release({960, 840});
    EXPECT_FALSE(field->isSelected());
    type("ab");
    press({100, 100});
    release({100, 100});
    press({960, 840});  // focused again: "ab" is selected
    release({960, 840});
    EXPECT_TRUE(field->isSelected());
    field->setText("cd");
    EXPECT_FALSE(field->isSelected());
    type("e");
    EXPECT_EQ(field->text, "cde");
}

}  // namespace

namespace {

// The visible elements' rects, by name.
std::vector<std::pair<std::string, std::vector<float>>> rects(
    const std::vector<UiSystem::Element>& all) {
    std::vector<std::pair<std::string, std::vector<float>>> out;
    for (const auto& e : all)
        out.push_back({e.object->name, {e.rect.x, e.rect.y, e.rect.w, e.rect.h}});
    return out;
}

TEST_F(UiTest, EveryChangeThatMovesShowsOrHidesAnElementIsLaidOutAgain) {
    GameObject& pause = button->gameObject();
    RectTransform& rt = *pause.getComponent<RectTransform>();
    GameObject& canvas = *GameObject::find("Canvas");
    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    const Edit edits[] = {
        {"moved",
         [&] {
             rt.anchoredPosition = Vec2{200, 50};
         }},
        {"resized",
         [&] {
             rt.sizeDelta = Vec2{400, 80};
         }},
        {"re-anchored", [&] { rt.fill(20); }},
        {"scaled",
         [&] {
             pause.transform().setLocalScale({0.5f, 2, 1});
         }},
        {"hidden", [&] { pause.setActive(false); }},
        {"shown", [&] { pause.setActive(true); }},
        {"given a new child",
         [&] {
             GameObject::create("Badge", "", &pause)
                 .addComponent<RectTransform>()
                 .place({1, 1}, {0, 0}, {40, 40});
         }},
        {"moved under another parent",
         [&] {
             GameObject& other = GameObject::create("Other", "", &canvas);
             other.addComponent<RectTransform>().place({0, 0}, {100, 100}, {200, 200});
             pause.transform().setParent(&other.transform(), false);
         }},
        {"its canvas switched off", [&] { canvas.getComponent<Canvas>()->setEnabled(false); }},
        {"its canvas switched on", [&] { canvas.getComponent<Canvas>()->setEnabled(true); }},
        {"the screen resized", [&] { engine.setScreenSize(1280, 720); }},
        {"banner strips",
         [&] {
             engine.setBannerStrips({50, 90});
         }},
        {"safe insets",
         [&] {
             engine.setSafeInsets({80, 0, 40, 30});
         }},
        {"destroyed", [&] { GameObject::destroy(pause); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        auto before = rects(engine.ui().elements(false));
        e.apply();
        frames(1);
        auto laidOut = rects(engine.ui().elements(false));
        LayoutEdits::note();  // a fresh layout to compare with
        EXPECT_EQ(laidOut, rects(engine.ui().elements(false)));
        EXPECT_NE(laidOut, before);
    }
}

}  // namespace

// A 2400x1080 screen of density 1 with a cut-out of 130 px on the left, rounded corners taking
// 70 on the right and a 60-px gesture bar, and a 100-dp banner strip along the bottom.
TEST_F(UiTest, EachCanvasAreaLaysOutInsideItsPartOfTheScreen) {
    engine.setScreenSize(2400, 1080);
    engine.setDisplayDensity(1);
    engine.setSafeInsets({130, 0, 70, 60});
    engine.setBannerStrips({0, 100});
    // The reference screen over the safe area less the strip.
    const float s = std::min(2200 / 1920.0f, 920 / 1080.0f);
    struct AreaCase {
        Canvas::Area area;
        Rect corner;  // a 200x100 element pinned to the bottom left corner
    } cases[] = {
        {Canvas::Area::Game, {130, 1020 - 100 - 100 * s, 200 * s, 100 * s}},
        {Canvas::Area::Safe, {130, 1020 - 100 * s, 200 * s, 100 * s}},
        {Canvas::Area::Whole, {0, 1080 - 100 * s, 200 * s, 100 * s}},
    };
    for (const AreaCase& c : cases) {
        GameObject& canvas = GameObject::create("Layer");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>().area = c.area;
        GameObject& corner = GameObject::create("Corner", "", &canvas);
        corner.addComponent<RectTransform>().place({0, 0}, {0, 0}, {200, 100});
        GameObject& cover = GameObject::create("Cover", "", &corner);
        cover.addComponent<RectTransform>().coversScreen = true;

        Rect r = corner.getComponent<RectTransform>()->screenRect();
        SCOPED_TRACE(static_cast<int>(c.area));
        EXPECT_NEAR(r.x, c.corner.x, 0.01f);
        EXPECT_NEAR(r.y, c.corner.y, 0.01f);
        EXPECT_NEAR(r.w, c.corner.w, 0.01f);
        EXPECT_NEAR(r.h, c.corner.h, 0.01f);
        Rect whole = cover.getComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(whole.x, 0, 0.01f);
        EXPECT_NEAR(whole.y, 0, 0.01f);
        EXPECT_NEAR(whole.w, 2400, 0.01f);
        EXPECT_NEAR(whole.h, 1080, 0.01f);
    }
}

TEST_F(UiTest, InsetsThatWouldTakeMoreThanHalfTheScreenAreScaledDown) {
    engine.setScreenSize(1000, 800);
    engine.setSafeInsets({900, 100, 300, -50});
    Edges e = engine.safeInsets();
    EXPECT_FLOAT_EQ(e.left, 375);
    EXPECT_FLOAT_EQ(e.right, 125);
    EXPECT_FLOAT_EQ(e.top, 100);
    EXPECT_FLOAT_EQ(e.bottom, 0);
}

// A standard button (110 reference pixels) is 48 dp wherever the reference screen would make
// it smaller, and the room left never falls under 1480 by 880 reference pixels; on a screen
// of little density the reference screen fits as it always has.
TEST_F(UiTest, TheScaleGivesAFingerItsSizeWhereTheRoomAllows) {
    struct ScaleCase {
        int width, height;
        float density, bannerDp, scale;
    } cases[] = {
        {2400, 1080, 2.625f, 0, 2.625f * 48 / 110},  // a phone: the finger decides
        {1366, 768, 1, 0, 768 / 1080.0f},            // a laptop: the reference screen fits
        {2048, 1536, 2, 0, 2048 / 1920.0f},          // a tablet: the same
        {800, 480, 1.5f, 0, 800 / 1480.0f},          // a small phone: the room decides
        {800, 480, 1.5f, 50, (480 - 75) / 880.0f},   // and less of it under a banner
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine.setScreenSize(c.width, c.height);
        engine.setDisplayDensity(c.density);
        engine.setBannerStrips({0, c.bannerDp});
        EXPECT_NEAR(RectTransform::canvasScale(), c.scale, 1e-4f);
    }
}

// The button is drawn 300x100 reference pixels, under 48 dp high on this phone-dense screen:
// a press a little above or below it still lands on it, unless something that takes presses
// is drawn there.
TEST_F(UiTest, AButtonDrawnSmallerThanAFingerTakesPressesJustOutsideIt) {
    Rect drawn = button->gameObject().getComponent<RectTransform>()->screenRect();
    float least = kFingerDp * engine.displayDensity();
    ASSERT_LT(drawn.h, least);
    Rect touch = UiSystem::touchArea(drawn);
    EXPECT_NEAR(touch.h, least, 0.01f);
    EXPECT_NEAR(touch.centre().y, drawn.centre().y, 0.01f);
    struct TouchCase {
        const char* what;
        float y;
        bool covered;
        int clicks;
    } cases[] = {
        {"just under it", drawn.y + drawn.h + 2, false, 1},
        {"just above it", drawn.y - 2, false, 1},
        {"past its touch area", touch.y + touch.h + 2, false, 0},
        {"just under it, a panel drawn there", drawn.y + drawn.h + 2, true, 0},
    };
    // A panel from the screen's foot up to the button's lower edge.
    float under = (1080 - drawn.y - drawn.h) / RectTransform::canvasScale();
    GameObject& panel = GameObject::create("Panel", "", GameObject::find("Canvas"));
    panel.addComponent<RectTransform>().place({0.5f, 0}, {0, 0}, {1920, under});
    panel.addComponent<Image>().raycastTarget = true;
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        panel.setActive(c.covered);
        clicks = 0;
        press({drawn.centre().x, c.y});
        release({drawn.centre().x, c.y});
        EXPECT_EQ(clicks, c.clicks);
    }
}
