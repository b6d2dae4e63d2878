#pragma once

// Whole matches headless for the benchmarks: a fresh engine per match, the CPU playing its
// turns and side 1 idle or flicking through the pointer path as a player would.
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "content/GameScenes.h"
#include "content/art/Art.h"
#include "content/sound/Sounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "shell/Match.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"

namespace bench {

// Idle: side 1 never flicks. Flicking: its unit nearest the ball is flicked straight at the
// ball. TowardGoal (the reference player): that unit is flicked at the ball's far side from
// the CPU's goal, so that the ball goes goalward. Beginner: the same flick through the ball
// toward the goal, with a new player's unsteady hand: up to 10 degrees off either way and a
// drag of half to all of the full one, drawn from its own seeded stream (the game's draws stay
// the game's).
enum class SideOne { Idle, Flicking, TowardGoal, Beginner };

inline constexpr engine::Vec2 kCpuGoal{17.5f, -1};
inline constexpr float kBeginnerAimError = 10, kBeginnerLeastDrag = 0.5f;

// Queues a drag from side 1's unit nearest the ball, back from where it should go, over a few
// frames.
inline void flick(engine::Engine& engine, SideOne side, int& phase, engine::Vec2& from,
                  engine::Vec2& to, std::mt19937& hand) {
    using namespace engine;
    InputState& input = engine.input();
    CameraView view = Camera::mainView();
    auto screen = [&](Vec2 w) {
        return view.worldToScreen(Vec3{w, 0}, engine.screenWidth(), engine.screenHeight());
    };
    if (phase == 0) {
        Vec2 ball = GameObject::findWithTag("ball")->transform().position().xy();
        GameObject* best = nullptr;
        for (GameObject* u : GameObject::findGameObjectsWithTag("Player"))
            if (!best || Vec2::distance(u->transform().position().xy(), ball) <
                             Vec2::distance(best->transform().position().xy(), ball))
                best = u;
        from = best->transform().position().xy();
        Vec2 aim = ball;
        if (side != SideOne::Flicking) aim = ball - (kCpuGoal - ball).normalized() * 0.4f;
        Vec2 back = (aim - from).normalized() * -3.2f;
        if (side == SideOne::Beginner) {
            std::uniform_real_distribution<float> off(-kBeginnerAimError, kBeginnerAimError),
                drag(kBeginnerLeastDrag, 1);
            float a = off(hand) * 3.14159265f / 180;
            back = Vec2{back.x * std::cos(a) - back.y * std::sin(a),
                        back.x * std::sin(a) + back.y * std::cos(a)} *
                   drag(hand);
        }
        to = from + back;
        input.queue({InputEvent::Kind::PointerDown, screen(from)});
    } else if (phase < 6) {
        input.queue({InputEvent::Kind::PointerMove, screen(from + (to - from) * (phase / 5.0f))});
    } else {
        input.queue({InputEvent::Kind::PointerUp, screen(to)});
        phase = -1;
    }
    ++phase;
}

// Art and sound are made once per run, by workers while the loading screen shows; a match
// should not be charged for them.
inline void prepareContent() {
    engine::Engine engine;
    content::boot(engine);
    while (!content::Sounds::get().allPrepared() || !content::Art::get().allPainted())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.scenes().load("Game-c#");
    engine.frame(1.0 / 60);
    game::ProMusicmanager::resetForTests();
}

// A match in a fresh engine, from the frame that builds its scene to the final whistle.
class Match {
  public:
    // `cpuLevel` < 0 leaves the level unsaved (Normal).
    Match(SideOne side, bool crazy, uint32_t seed = 1, int cpuLevel = -1)
        : engine(options(seed)), side_(side), hand_(seed) {
        content::boot(engine);
        if (crazy) engine::Prefs::setInt(game::keys::IsCrazyMode, 1);
        if (cpuLevel >= 0) engine::Prefs::setInt(game::keys::CpuLevel, cpuLevel);
        engine.scenes().load("Game-c#");
    }
    ~Match() { game::ProMusicmanager::resetForTests(); }
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // The match being played: its director's, found once the scene is built.
    const game::Match& state() const {
        if (!director_) director_ = game::MatchDirector::find();
        return director_ ? director_->match : notYet_;
    }
    bool finished() const { return state().gameIsFinished || frames >= 200 * 60; }
    void frame() {
        const game::Match& m = state();
        bool sideOneMayFlick =
            m.playersTurn && m.canShoot && !m.shootHappened && !m.goalHappened && frames > 70;
        if (side_ != SideOne::Idle && (sideOneMayFlick || phase_ > 0))
            flick(engine, side_, phase_, from_, to_, hand_);
        engine.frame(1.0 / 60);
        ++frames;
    }

    engine::Engine engine;
    int frames = 0;

  private:
    static engine::Engine::Options options(uint32_t seed) {
        engine::Engine::Options o;
        o.seed = seed;
        return o;
    }
    mutable const game::MatchDirector* director_ = nullptr;
    game::Match notYet_;
    SideOne side_;
    int phase_ = 0;
    engine::Vec2 from_, to_;
    std::mt19937 hand_;
};

}  // namespace bench
