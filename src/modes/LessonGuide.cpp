/*
 * Runs a three-step lesson over a live match by watching the match's own counters. Beginning a
 * step takes a snapshot of them, and each frame compares the counters with it; a pass begins the
 * next step. The last pass saves the lesson, and the end panel opens once no goal is being
 * celebrated. The same frame update places a hand that loops through a drag, timed from the start
 * of the step.
 */
#include "modes/LessonGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PublishedState.h"
#include "engine/RectTransform.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "shell/PlaySettings.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "shell/ScreenFade.h"

namespace game {

using namespace engine;

namespace {
// Indexed by the value of Step, so the order must match the enum; Done has no entry.
const char* const kLines[] = {
    "Press on a disc, drag back and let go",
    "Now flick a disc into the ball",
    "Flick the ball into the right-hand goal",
};

// The hand's loop, in seconds: it appears, presses, drags back, lets go, then rests unseen.
constexpr float kAppear = 0.35f, kPress = 0.5f, kDragEnd = 1.5f, kRelease = 1.8f, kLoop = 2.6f;
constexpr float kDemoDrag = 2.4f;  // world units: most of a full-power drag

// The clamp lets showHand pass times outside the drag: before it the result stays 0, after it 1.
float smoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

const char* LessonGuide::nameOf(Step step) {
    switch (step) {
        case Step::Flick:
            return "flick";
        case Step::Hit:
            return "hit";
        case Step::Score:
            return "score";
        case Step::Done:
            break;
    }
    return "done";
}

void LessonGuide::start() {
    if (lessonDonePanel) lessonDonePanel->setActive(false);
    begin(Step::Flick);
}

int LessonGuide::flicks() const {
    return match().playerPasses + match().playerShoots;
}

int LessonGuide::touches() const {
    return match().touchesBySide1;
}

// The counters run on from step to step, so a step is judged by what was added since this
// snapshot: with 2 flicks at its start, the third passes it. Done returns before kLines is read,
// which has no entry 3.
void LessonGuide::begin(Step step) {
    step_ = step;
    flicksAtStart_ = flicks();
    touchesAtStart_ = touches();
    goalsAtStart_ = match().playerGoals;
    stepStartedAt_ = Time::time();
    if (step == Step::Done) return;
    int n = static_cast<int>(step);
    if (LessonStep)
        LessonStep->text = "Step " + std::to_string(n + 1) + " of " + std::to_string(steps);
    if (LessonLine) LessonLine->text = kLines[n];
    Debug::log(std::string("Lesson step: ") + nameOf(step));
}

bool LessonGuide::passed() const {
    switch (step_) {
        case Step::Flick:
            return flicks() > flicksAtStart_;
        case Step::Hit:
            // A disc flicked in this step touched the ball: a ball still rolling from before
            // does not count, nor a touch before the step's flick.
            return flicks() > flicksAtStart_ && touches() > touchesAtStart_;
        case Step::Score:
            return match().playerGoals > goalsAtStart_;
        case Step::Done:
            break;
    }
    return false;
}

void LessonGuide::update() {
    if (Input::getKeyDown(Key::Escape)) return SkipLesson();
    if (step_ != Step::Done && passed()) {
        Step next = static_cast<Step>(static_cast<int>(step_) + 1);
        // Runs once: begin then sets step_ to Done, and this block is skipped from the next frame
        // on.
        if (next == Step::Done) finish();
        begin(next);
    }
    // The panel waits for the goal's celebration to end.
    if (step_ == Step::Done && lessonDonePanel && !lessonDonePanel->activeSelf() &&
        !match().goalHappened) {
        lessonDonePanel->setActive(true);
        if (skipButton) skipButton->setActive(false);
        if (LessonStep) LessonStep->text = "Lesson complete";
        if (LessonLine) LessonLine->text = "You know the flick: now beat the CPU";
    }
    showHand();
}

void LessonGuide::finish() {
    if (!saveLessonFinished()) Debug::logError("The finished lesson could not be saved");
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
}

// Returns null without a ball or an active unit, which hides the hand; of two equally near units
// the first found is kept.
GameObject* LessonGuide::demonstrator() const {
    GameObject* ball = GameObject::findWithTag(tags::ball);
    if (!ball) return nullptr;
    Vec3 b = ball->transform().position();
    GameObject* best = nullptr;
    float bestDistance = 1e9f;
    for (GameObject* unit : GameObject::findGameObjectsWithTag(tags::Player)) {
        if (!unit->activeInHierarchy()) continue;
        float d = Vec3::distance(unit->transform().position(), b);
        if (d < bestDistance) {
            bestDistance = d;
            best = unit;
        }
    }
    return best;
}

void LessonGuide::showHand() {
    if (!LessonHand) return;
    GameObject* unit = demonstrator();
    GameObject* ball = GameObject::findWithTag(tags::ball);
    // Shown only while the player may flick and is not touching the screen.
    bool ready = step_ != Step::Done && match().canShoot && match().playersTurn &&
                 !match().shootHappened && !match().goalHappened && !Input::pointerHeld();
    // Six seconds into a step t is 6.0 - 2 * 2.6 = 0.8, so the drag is 0.3 through and eases to
    // 0.216 of its length, about 0.52 units.
    float t = std::fmod(static_cast<float>(Time::time() - stepStartedAt_), kLoop);
    bool reduced = motionReduced();
    bool inLoop = reduced || t < kRelease;
    LessonHand->gameObject().setActive(ready && inLoop && unit && ball && camera);
    // Below this line unit, ball and camera are not null, because the hand was made active on that
    // condition.
    if (!LessonHand->gameObject().activeSelf()) return;

    Vec3 from = unit->transform().position();
    Vec3 toward = ball->transform().position() - from;
    float length = toward.magnitude();
    // Points away from the ball: one 3 units along +x gives (-2.4, 0, 0). A unit on top of the
    // ball has no direction to divide out, so the hand then pulls along -x.
    Vec3 back = length > 1e-4f ? toward / length * -kDemoDrag : Vec3{-kDemoDrag, 0, 0};
    // With motion reduced the hand rests where the drag ends.
    float drag = reduced ? 1.0f : smoothStep((t - kPress) / (kDragEnd - kPress));
    Vec3 at = from + back * drag;
    Vec2 screen = camera->worldToScreen(at);
    float s = RectTransform::canvasScale();
    // Pixels become canvas units and y is flipped: on a screen 1080 high at scale 1.5, y = 300
    // becomes (1080 - 300) / 1.5 = 520.
    if (auto* rect = LessonHand->gameObject().getComponent<RectTransform>())
        rect->anchoredPosition = {screen.x / s,
                                  (static_cast<float>(Screen::height()) - screen.y) / s};
    bool pressed = reduced || (t >= kPress && t < kDragEnd);
    float size = pressed ? 0.88f : 1.0f;
    LessonHand->transform().setLocalScale({size, size, 1});
    // Opacity rises until 0.35 s, holds, then falls from 1.5 s to 1.8 s; at 1.65 s it is 0.5.
    float alpha = reduced ? 1.0f : std::min(1.0f, t / kAppear);
    if (!reduced && t > kDragEnd)
        alpha = std::max(0.0f, 1 - (t - kDragEnd) / (kRelease - kDragEnd));
    LessonHand->color.a = alpha;
}

// Also the Escape key's way out; it saves nothing, so leaving early does not mark the lesson
// finished.
void LessonGuide::SkipLesson() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    Scenes::load(scenes::Menu);
}

void LessonGuide::LeaveLesson() {
    SkipLesson();
}

void LessonGuide::RestartLesson() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    Scenes::load(scenes::Lesson);
}

void LessonGuide::publishState(PublishedState& state) const {
    state.set("lessonStep", static_cast<int>(step_));
    state.set("lessonStepName", std::string(nameOf(step_)));
    state.set("lessonDonePanel", lessonDonePanel && lessonDonePanel->activeInHierarchy());
}

}  // namespace game
