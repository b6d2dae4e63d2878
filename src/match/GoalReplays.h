#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UiElements.h"
#include "shell/Match.h"

namespace game {

// Goal replays: the last four seconds before each goal, kept as the positions and rotations
// of the ball and every unit on the pitch at every frame (a fixed ring, no re-simulation, so a
// replay is what happened), and played back from the result panel at real speed with the last
// second slowed. In the shoot-out a kick is recorded from its flick only.
class GoalReplays : public engine::Component {
  public:
    static constexpr double seconds = 4;   // before each goal
    static constexpr double slowLast = 1;  // the last second of each, slowed
    static constexpr double slowSpeed = 0.35;
    static constexpr double holdAfter = 0.8;       // real seconds on the goal's last frame
    static constexpr size_t ringFrames = 240;      // four seconds at 60 frames a second
    static constexpr size_t byteBudget = 1 << 20;  // for every goal of a match together

    // One object's pose in one frame, under its parent.
    struct Pose {
        float x = 0, y = 0;
        engine::Quat rotation;
    };
    // One object through a replay: where it was each frame, and how it was turned: each
    // frame, or once when it never turned (the units are not let turn).
    struct Track {
        std::vector<engine::Vec2> at;
        std::vector<engine::Quat> turned;
    };
    struct Clip {
        std::vector<float> dt;                   // each frame's game seconds since the one before
        std::vector<Track> tracks;               // in the order of `tracked`
        int playerGoals = 0, opponentGoals = 0;  // the score the goal made

        size_t frameCount() const { return dt.size(); }
        Pose pose(size_t frame, size_t object) const;
        size_t bytes() const;
    };

    // Set by the scene author: the result panel to hide while replays play, and the replay
    // display (its canvas, title, score).
    engine::GameObject* resultPanel = nullptr;
    engine::GameObject* replayCanvas = nullptr;
    engine::Text* ReplayTitle = nullptr;
    engine::Text* ReplayScore = nullptr;
    engine::GameObject* replaysButton = nullptr;  // the result panel's way in; shown with goals

    void start() override;
    void lateUpdate() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void ShowReplays();
    void SkipReplay();
    // Ends them at once, the result panel back.
    void StopReplays() {
        if (playing_) finish();
    }

    // Held, a replay stands still on its frame and cannot be skipped (under the pause panel).
    void hold(bool held) { held_ = held; }

    const std::deque<Clip>& clips() const { return clips_; }
    size_t bytesKept() const;
    bool playing() const { return playing_; }

  private:
    void record();
    void keepGoal();
    void show(size_t clip, size_t frame);
    void begin(size_t clip);
    void finish();

    std::vector<engine::GameObject*> tracked;  // the ball first, then every unit in play
    // The ring, flat: each frame's time step and its poses, `tracked.size()` a frame.
    std::vector<float> ringDt_;
    std::vector<Pose> ringPoses_;
    size_t ringStart_ = 0, ringCount_ = 0;
    std::deque<Clip> clips_;
    bool goalSeen_ = false, shotSeen_ = false;

    bool playing_ = false, held_ = false;
    size_t clip_ = 0, frame_ = 0;
    double clipTime_ = 0, heldFor_ = 0;
    float timeScaleBefore_ = 1;
    std::vector<Pose> before_;  // the pitch as the replays found it

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

}  // namespace game
