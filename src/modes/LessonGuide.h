#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UiElements.h"
#include "shell/Match.h"

namespace game {

// The first lesson, over a practice match (the director's `practice`): three steps, each a
// line of text and a hand that shows the drag, each passed by doing it with the real flick
// control. Skip and the back key leave at once; finished, it is saved and a panel offers the
// menu or the lesson again.
class LessonGuide : public engine::Component {
  public:
    enum class Step { Flick = 0, Hit = 1, Score = 2, Done = 3 };
    static constexpr int steps = 3;

    engine::Text* LessonStep = nullptr;  // "Step 1 of 3"
    engine::Text* LessonLine = nullptr;  // what to do
    engine::Image* LessonHand = nullptr;
    engine::GameObject* lessonDonePanel = nullptr;
    engine::GameObject* skipButton = nullptr;  // hidden with the end panel: it has its own ways out
    engine::Camera* camera = nullptr;

    void start() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void SkipLesson();
    void LeaveLesson();
    void RestartLesson();

    Step step() const { return step_; }
    static const char* nameOf(Step step);

  private:
    void begin(Step step);
    bool passed() const;
    void finish();
    void showHand();
    // The unit nearest the ball, the one the hand demonstrates with.
    engine::GameObject* demonstrator() const;
    int flicks() const;
    int touches() const;

    Step step_ = Step::Flick;
    int flicksAtStart_ = 0, touchesAtStart_ = 0, goalsAtStart_ = 0;
    double stepStartedAt_ = 0;

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

}  // namespace game
