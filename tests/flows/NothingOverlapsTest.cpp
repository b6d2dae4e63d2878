// No two things a player reads or presses lie over each other: on every scene and panel, at a
// phone's, a tablet's, a laptop's and a small phone's shape, no button or drawn text runs
// partly over another one or over a picture, unless one lies wholly on the other (a caption
// on its button, a name on its plate) or a panel drawn later covers where they meet.
#include <algorithm>
#include <optional>
#include <sstream>

#include "content/art/Pitches.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiElements.h"
#include "engine/UiSystem.h"
#include "flows/EveryScreen.h"
#include "support/Offscreen.h"

using testing_support::caseName;
using testing_support::DriverSession;
using testing_support::everyScreenAt;
using testing_support::Offscreen;
using testing_support::ScreenAtShape;
using testing_support::Shape;

namespace {

struct Thing {
    engine::GameObject* object;
    engine::Rect box;
    size_t order;  // in drawing order
    bool picture = false;
};

bool within(const engine::GameObject* inner, const engine::GameObject* outer) {
    for (const engine::Transform* t = &inner->transform(); t; t = t->parent())
        if (&t->gameObject() == outer) return true;
    return false;
}

const engine::GameObject* rootOf(const engine::GameObject* o) {
    const engine::Transform* t = &o->transform();
    while (t->parent()) t = t->parent();
    return &t->gameObject();
}

bool related(const Thing& a, const Thing& b) {
    return within(a.object, b.object) || within(b.object, a.object);
}

// Where two boxes meet by more than a hair each way: touching edges and a shadow's pixel are
// not overlaps.
std::optional<engine::Rect> overlap(const engine::Rect& a, const engine::Rect& b) {
    float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    float w = std::min(a.x + a.w, b.x + b.w) - x, h = std::min(a.y + a.h, b.y + b.h) - y;
    if (w <= 2 || h <= 2) return std::nullopt;
    return engine::Rect{x, y, w, h};
}

bool contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
           inner.x + inner.w <= outer.x + outer.w + 1 && inner.y + inner.h <= outer.y + outer.h + 1;
}

std::string describe(const Thing& t) {
    std::ostringstream out;
    out << t.object->name << " [" << t.box.x << "," << t.box.y << " " << t.box.w << "x" << t.box.h
        << "]";
    return out.str();
}

class NothingOverlaps : public ::testing::TestWithParam<ScreenAtShape> {};

TEST_P(NothingOverlaps, NoButtonOrTextRunsOverAnotherThing) {
    DriverSession game(2);
    const Shape& shape = GetParam().shape;
    Offscreen screen(game.engine, shape.width, shape.height);
    ASSERT_TRUE(testing_support::openAndDraw(game, screen, GetParam()));

    std::vector<Thing> things, covers;
    std::vector<engine::UiSystem::Element> all = game.engine.ui().elements(false);
    for (size_t i = 0; i < all.size(); ++i) {
        engine::GameObject* o = all[i].object;
        if (auto* text = o->getComponent<engine::Text>();
            text && text->enabled() && !text->text.empty() && text->color.a > 0.05f) {
            // The line's box less the room above and below its letters.
            engine::Rect r = text->drawnRect();
            if (r.w > 0 && r.h > 0)
                things.push_back({o, {r.x, r.y + r.h * 0.2f, r.w, r.h * 0.6f}, i});
        } else if (o->getComponent<engine::Button>()) {
            things.push_back({o, all[i].rect, i});
        } else if (auto* picture = o->getComponent<engine::Image>();
                   picture && picture->enabled() && !picture->raycastTarget &&
                   picture->color.a > 0.5f &&
                   !o->getComponent<engine::RectTransform>()->coversScreen) {
            things.push_back({o, all[i].rect, i, true});
        }
        if (auto* image = o->getComponent<engine::Image>();
            image && image->enabled() && image->raycastTarget && image->color.a > 0.5f)
            covers.push_back({o, all[i].rect, i});
    }
    // A panel covers what lies under it only when it is a declared layer: its canvas dims
    // the screen behind it with a veil. A toast or a plate over live controls covers nothing.
    std::vector<const engine::GameObject*> layers;
    for (const auto& e : all)
        if (auto* image = e.object->getComponent<engine::Image>();
            image && image->color.a < 0.95f &&
            e.object->getComponent<engine::RectTransform>()->coversScreen)
            layers.push_back(rootOf(e.object));
    covers.erase(std::remove_if(covers.begin(), covers.end(),
                                [&](const Thing& c) {
                                    return std::find(layers.begin(), layers.end(),
                                                     rootOf(c.object)) == layers.end();
                                }),
                 covers.end());
    // A text wholly under an opaque picture drawn later is not seen at all; a button there is a
    // fault if the picture lets presses through to it.
    auto buriedUnder = [&](const Thing& t) -> const engine::GameObject* {
        for (size_t k = t.order + 1; k < all.size(); ++k) {
            auto* image = all[k].object->getComponent<engine::Image>();
            if (image && image->enabled() && image->color.a >= 0.9f &&
                !within(t.object, all[k].object) && !within(all[k].object, t.object) &&
                contains(all[k].rect, t.box))
                return all[k].object;
        }
        return nullptr;
    };
    std::vector<Thing> seen;
    for (const Thing& t : things) {
        const engine::GameObject* over = t.picture ? nullptr : buriedUnder(t);
        if (!over) {
            seen.push_back(t);
        } else if (t.object->getComponent<engine::Button>() &&
                   !over->getComponent<engine::Image>()->raycastTarget) {
            ADD_FAILURE() << describe(t) << " lies unseen under " << over->name
                          << ", which lets presses through to it";
        }
    }
    things = seen;
    // Where a panel drawn over the lower of the two covers their meeting, it is not seen.
    auto hidden = [&](const Thing& lower, const engine::Rect& meeting) {
        return std::any_of(covers.begin(), covers.end(), [&](const Thing& c) {
            return c.order > lower.order && !within(lower.object, c.object) &&
                   contains(c.box, meeting);
        });
    };
    for (size_t i = 0; i < things.size(); ++i)
        for (size_t j = i + 1; j < things.size(); ++j) {
            const Thing &a = things[i], &b = things[j];
            std::optional<engine::Rect> meeting = overlap(a.box, b.box);
            // Pictures may overlap each other (a badge on a flag's corner, a fan of flags),
            // and a thing may lie wholly on another (a name on its plate, a flag in its ring).
            if (!meeting || (a.picture && b.picture) || contains(a.box, b.box) ||
                contains(b.box, a.box) || related(a, b) ||
                hidden(a.order < b.order ? a : b, *meeting))
                continue;
            ADD_FAILURE() << describe(a) << " and " << describe(b) << " overlap";
        }
}

// The pitch lies clear of the display that stays over play: the plates, the clock, the
// corner buttons, the lesson's plate. The camera frames it so at every shape, under the
// advert framing too.
class PitchInTheClear : public ::testing::TestWithParam<ScreenAtShape> {};

TEST_P(PitchInTheClear, NothingOfTheDisplayLiesOverThePitch) {
    DriverSession game(2);
    const Shape& shape = GetParam().shape;
    ASSERT_TRUE(testing_support::openAtShape(game, GetParam()));
    engine::CameraView view = engine::Camera::mainView();
    engine::Vec2 a =
        view.worldToScreen({content::kPitchLeft, content::kPitchTop, 0}, shape.width, shape.height);
    engine::Vec2 b = view.worldToScreen({content::kPitchRight, content::kPitchBottom, 0},
                                        shape.width, shape.height);
    const engine::Rect pitch{a.x, a.y, b.x - a.x, b.y - a.y};
    int looked = 0;
    for (const auto& e : game.engine.ui().elements(false)) {
        const engine::GameObject* root = rootOf(e.object);
        if (root == e.object || (root->name != "HUD" && root->name != "LessonCanvas")) continue;
        ++looked;
        EXPECT_FALSE(overlap(pitch, e.rect))
            << e.object->name << " lies over the pitch [" << pitch.x << "," << pitch.y << " "
            << pitch.w << "x" << pitch.h << "]";
    }
    EXPECT_GT(looked, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PitchInTheClear,
                         ::testing::ValuesIn(everyScreenAt(
                             {{"Phone", 2400, 1080},
                              {"NotchedPhone", 2400, 1080, {130, 0, 70, 60}},
                              {"Tablet", 2048, 1536},
                              {"Laptop", 1366, 768},
                              {"SmallPhone", 800, 480}},
                             {"Match", "TwoPlayerMatch", "ShootOut", "Lesson", "MatchWithBanner"})),
                         caseName);

INSTANTIATE_TEST_SUITE_P(Shapes, NothingOverlaps,
                         ::testing::ValuesIn(everyScreenAt({{"Phone", 2400, 1080},
                                                            {"Tablet", 2048, 1536},
                                                            {"Laptop", 1366, 768},
                                                            {"SmallPhone", 800, 480}})),
                         caseName);

}  // namespace
