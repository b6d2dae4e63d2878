// The first lesson "Lesson": the match's own pitch, ball, sides and director, in practice,
// with the lesson's guide over it: the step and its line at the top, Skip in the corner, the
// hand that shows the drag, and the panel at the end.
#include <string>
#include <vector>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/MatchScene.h"
#include "content/scenes/MatchSceneParts.h"
#include "content/ui/ScreenFrame.h"
#include "content/ui/UiBuild.h"
#include "engine/RectTransform.h"
#include "fx/FadeIn.h"
#include "match/GlobalGameManager.h"
#include "modes/LessonGuide.h"
#include "shell/MatchMode.h"

namespace content {

using namespace engine;
using namespace game;
using namespace matchscene;
namespace pal = palette;
using screen::kEdge;
using screen::kTouch;

namespace {

// The plate and Skip, for the pitch to be framed clear of.
std::vector<GameObject*> guideBar(LessonGuide& guide) {
    GameObject& canvas = ui::canvas("LessonCanvas", 3);
    // The plate and the hand let presses through to the discs beneath them. One line, step
    // and instruction side by side, so that the plate stands above the pitch at every shape;
    // Skip beside it, in the smallest room (screen::kRoom) too.
    constexpr float kSkip = 200, kPlate = screen::kRoomInside - kSkip - screen::kGap;
    Image& plateImage =
        ui::panel(canvas, "LessonPlate", ui::TopLeft, {kEdge, -kEdge}, {kPlate, 100});
    plateImage.raycastTarget = false;
    plateImage.color.a = 0.8f;  // the ball stays in sight beneath it
    GameObject& plate = plateImage.gameObject();
    guide.LessonStep =
        &ui::text(plate, "LessonStep", "", ui::Left, {24, 0}, {236, 60}, 34, pal::gold, true);
    guide.LessonLine = &ui::text(plate, "LessonLine", "", ui::Left, {276, 0}, {kPlate - 296, 80},
                                 42, pal::cream, true);
    for (Text* t : {guide.LessonStep, guide.LessonLine}) t->alignment = Text::Align::Left;
    guide.LessonLine->smallestFontSize = 32;  // an instruction is read whole where it can be
    guide.LessonLine->ellipsis = true;
    guide.skipButton = &ui::button(canvas, "SkipLesson", "Skip", ui::TopRight, {-kEdge, -kEdge},
                                   {kSkip, kTouch}, pal::cream, [&guide] { guide.SkipLesson(); })
                            .gameObject();
    return {&plate, guide.skipButton};
}

// The hand lives on a canvas over the whole screen, placed in its pixels by the guide; its
// fingertip (the top of the picture's left half) is the point it presses.
void hand(LessonGuide& guide, Camera& camera) {
    GameObject& canvas = ui::canvas("LessonHandCanvas", 4);
    canvas.getComponent<Canvas>()->area = Canvas::Area::Whole;
    Image& picture = ui::image(canvas, "LessonHand", ui::BottomLeft, {0, 0}, {150, 150},
                               Art::get().icon(Icon::Hand));
    picture.gameObject().getComponent<RectTransform>()->pivot = {0.375f, 0.97f};
    picture.raycastTarget = false;
    picture.gameObject().setActive(false);
    guide.LessonHand = &picture;
    guide.camera = &camera;
}

void donePanel(LessonGuide& guide) {
    GameObject& canvas = ui::canvas("LessonDoneCanvas", 5);
    ui::veil(canvas, "LessonDoneVeil", 0.55f);
    GameObject& panel =
        ui::panel(canvas, "LessonDonePanel", ui::Centre, {0, -40}, {1040, 560}).gameObject();
    ui::text(panel, "LessonDoneTitle", "Well played!", ui::Top, {0, -50}, {900, 100}, 76, pal::gold,
             true);
    ui::text(panel, "LessonDoneLine", "You flicked, hit the ball and scored", ui::Centre, {0, 40},
             {940, 60}, 44, pal::cream);
    ui::button(panel, "LeaveLesson", "Menu", ui::Bottom, {-210, 56}, {380, 124}, pal::gold,
               [&guide] { guide.LeaveLesson(); });
    ui::button(panel, "RestartLesson", "Again", ui::Bottom, {210, 56}, {380, 124}, pal::cream,
               [&guide] { guide.RestartLesson(); });
    canvas.addComponent<FadeIn>();
    guide.lessonDonePanel = &canvas;
}

}  // namespace

void buildLessonScene() {
    // A plain match against nobody, whatever mode the menu last chose.
    MatchMode::holdForThisScene(MatchMode());
    Camera& camera = matchCamera();
    pitch(false, camera);
    ballObject(false);
    sides(false);
    aimingObjects();
    GameObject& director = matchDirector(Hud{}, camera);
    director.getComponent<GlobalGameManager>()->practice = true;
    auto& guide = GameObject::create("LessonGuide").addComponent<LessonGuide>();
    framePitchClearOf(camera, guideBar(guide));
    hand(guide, camera);
    donePanel(guide);
}

}  // namespace content
