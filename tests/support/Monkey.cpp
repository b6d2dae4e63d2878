/*
 * Plays the game with random input and reports how it held up. Each round queues one action, such
 * as a tap, a drag or a key, then runs some frames so the engine can respond. All choices come
 * from one seeded generator, so a seed repeats the same run with the same standard library and the
 * same engine behaviour; an added or moved draw changes everything after it. Every frame goes
 * through `frames`, which keeps the timings and restarts the game after a quit.
 */
#include "support/Monkey.h"

#include <chrono>
#include <random>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scenes.h"
#include "engine/System.h"

namespace testing_support {

using engine::Engine;
using engine::InputEvent;
using engine::Key;
using engine::Vec2;

namespace {

// The keys the game listens to, and a few it does not.
constexpr Key kKeys[] = {Key::Escape,    Key::P,    Key::R,     Key::Return, Key::Space,
                         Key::Backspace, Key::Left, Key::Right, Key::W,      Key::L,
                         Key::A,         Key::Num1, Key::Tab};

class Monkey {
  public:
    Monkey(Engine& engine, uint32_t seed, std::string restart)
        : engine_(engine), random_(seed), restart_(std::move(restart)) {}

    MonkeyReport run(long events) {
        // One event here is one whole action, though a drag queues many inputs. The frames after
        // it let its last input be handled before the next begins.
        for (; report_.events < events; ++report_.events) {
            act();
            frames(pick(1, 8));
        }
        return report_;
    }

  private:
    // Both ends are included, so `pick(0, 99)` has 100 outcomes.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    float between(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random_);
    }
    Vec2 anywhere() {
        // Mostly on the screen, sometimes just off it.
        float w = static_cast<float>(engine_.screenWidth()),
              h = static_cast<float>(engine_.screenHeight());
        // On a screen 1000 wide, x runs from -50 to 1050. Braces fix the order of the draws: x
        // first, then y.
        return {between(-0.05f * w, 1.05f * w), between(-0.05f * h, 1.05f * h)};
    }
    void queue(InputEvent e) { engine_.input().queue(std::move(e)); }

    void act() {
        // Each value is one percent: 40 for taps, 25 for drags, 15 for keys, 7 each for the wheel
        // and typing, 3 each for the last two.
        int roll = pick(0, 99);
        if (roll < 40) {  // a tap
            Vec2 at = anywhere();
            queue({InputEvent::Kind::PointerDown, at});
            // With 0 frames, press and release reach the engine in the same frame.
            frames(pick(0, 2));
            queue({InputEvent::Kind::PointerUp, at});
        } else if (roll < 65) {  // a drag or a swipe
            Vec2 at = anywhere(), to = anywhere();
            queue({InputEvent::Kind::PointerDown, at});
            int steps = pick(1, 12);
            for (int i = 1; i <= steps; ++i) {
                // With 4 steps, `t` is 0.25, 0.5, 0.75 and 1, so the last move lands on `to`,
                // where the release follows.
                float t = static_cast<float>(i) / static_cast<float>(steps);
                queue({InputEvent::Kind::PointerMove, at + (to - at) * t});
                frames(1);
            }
            queue({InputEvent::Kind::PointerUp, to});
        } else if (roll < 80) {  // a key
            Key k = kKeys[pick(0, static_cast<int>(std::size(kKeys)) - 1)];
            queue({InputEvent::Kind::KeyDown, {}, k});
            frames(pick(0, 3));
            queue({InputEvent::Kind::KeyUp, {}, k});
        } else if (roll < 87) {  // the wheel
            // Moves the pointer first, so that the wheel turns over a random place.
            queue({InputEvent::Kind::PointerMove, anywhere()});
            queue({InputEvent::Kind::Wheel, {0, static_cast<float>(pick(-3, 3))}});
        } else if (roll < 94) {  // typing, now and then something odd
            static const char* texts[] = {
                "a", "Robin", "\xC3\xA9", "\xE2\x80\xAE", "\x01", "12345678901234567890"};
            InputEvent t{InputEvent::Kind::Text};
            t.text = texts[pick(0, 5)];
            queue(std::move(t));
        } else if (roll < 97) {  // a second finger
            InputEvent t{InputEvent::Kind::TouchDown, anywhere()};
            t.touchId = pick(2, 4);
            queue(t);
            // The first `queue` took its own copy, so `t` can be turned into the matching release
            // with the same id and place.
            t.kind = InputEvent::Kind::TouchUp;
            frames(1);
            queue(t);
        } else {  // the app leaves and comes back, or memory runs low
            int which = pick(0, 2);
            engine_.appEvent(which == 0   ? Engine::AppEvent::Background
                             : which == 1 ? Engine::AppEvent::Foreground
                                          : Engine::AppEvent::LowMemory);
            // Going to the background is always followed by coming back, so later actions do not
            // run against an app left there.
            if (which == 0) {
                frames(pick(1, 30));
                engine_.appEvent(Engine::AppEvent::Foreground);
            }
        }
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Only the engine's own frame is timed, not the choice of input or the restart below.
            auto begun = std::chrono::steady_clock::now();
            engine_.frame(1.0 / 60);
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun)
                    .count();
            ++report_.frames;
            if (ms > report_.slowestFrameMs) {
                report_.slowestFrameMs = ms;
                // Read after the frame, so it names the scene active when the frame ended.
                report_.slowestScene = engine_.scenes().activeName();
            }
            if (engine_.system().quitRequested()) {
                // The player quit: start again where the run began.
                ++report_.quits;
                // Cleared so that one request is counted once and the run can go on.
                engine_.system().clearQuit();
                engine_.scenes().load(restart_);
            }
        }
    }

    Engine& engine_;
    std::mt19937 random_;
    std::string restart_;
    MonkeyReport report_;
};

}  // namespace

MonkeyReport runMonkey(Engine& engine, uint32_t seed, long events,
                       const std::string& restartScene) {
    return Monkey(engine, seed, restartScene).run(events);
}

}  // namespace testing_support
