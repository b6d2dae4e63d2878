/*
 * Translates SDL events into the engine's own terms. Pointer, wheel, key, text and touch events
 * become entries queued on the input state, with positions converted to drawable pixels on the
 * way. App lifecycle and window events are instead returned as an optional value for the caller to
 * act on. The two functions keep no state and handle no event type in common, so one event can be
 * offered to both.
 */
#include "engine/SdlEvents.h"

#include <SDL.h>

#include "engine/Input.h"

namespace engine {

namespace {
// Letters and digits are mapped by offset, which relies on Key listing A to Z and Num0 to Num9 in
// unbroken order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. Keep those runs intact when
// adding keys.
Key keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        // Android's back button arrives as this key, so it does whatever Escape does.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_F11:
            return Key::F11;
        default:
            return Key::Unknown;
    }
}
}  // namespace

void translateSdlEvent(const SDL_Event& e, InputState& input, float sx, float sy, int drawableW,
                       int drawableH) {
    // Mouse positions are multiplied by the caller's factors: with sx = 2, an x of 100 becomes
    // 200.
    auto point = [&](float x, float y) { return Vec2{x * sx, y * sy}; };
    // SDL gives finger positions as fractions of the window, so they need the drawable size rather
    // than sx and sy: 0.5 across a 1080-pixel drawable is 540.
    auto touchPoint = [&](float nx, float ny) {
        return Vec2{nx * static_cast<float>(drawableW), ny * static_cast<float>(drawableH)};
    };
    // SDL also reports the first finger as a mouse; the fingers drive the pointer themselves.
    bool fromFinger = (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
                          ? e.button.which == SDL_TOUCH_MOUSEID
                      : e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                      : e.type == SDL_MOUSEWHEEL  ? e.wheel.which == SDL_TOUCH_MOUSEID
                                                  : false;
    if (fromFinger) return;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Other mouse buttons are ignored, while motion below is queued whether or not a
            // button is held.
            if (e.button.button == SDL_BUTTON_LEFT)
                input.queue({InputEvent::Kind::PointerDown, point(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                input.queue({InputEvent::Kind::PointerUp, point(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            input.queue({InputEvent::Kind::PointerMove, point(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its direction reversed; negating it gives both kinds the
            // same sign. preciseY keeps the fractions of a step that smooth scrolling produces.
            float y =
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            input.queue({InputEvent::Kind::Wheel, {0, y}});
            break;
        }
        case SDL_KEYDOWN:
            // The system's auto-repeat is dropped, so holding a key queues a single KeyDown. A key
            // without a mapping is still queued, as Key::Unknown.
            if (!e.key.repeat)
                input.queue({InputEvent::Kind::KeyDown, {}, keyFromSdl(e.key.keysym.sym)});
            break;
        case SDL_KEYUP:
            input.queue({InputEvent::Kind::KeyUp, {}, keyFromSdl(e.key.keysym.sym)});
            break;
        // Typed characters come separately from key presses, since the keyboard layout or an input
        // method decides what a press writes.
        case SDL_TEXTINPUT: {
            InputEvent t{InputEvent::Kind::Text};
            t.text = e.text.text;
            input.queue(std::move(t));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            InputEvent t{e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                         : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                  : InputEvent::Kind::TouchMove,
                         touchPoint(e.tfinger.x, e.tfinger.y)};
            // The id stays the same while a finger is down, which lets its moves and release be
            // matched to its press when several fingers touch.
            t.touchId = static_cast<int64_t>(e.tfinger.fingerId);
            input.queue(std::move(t));
            break;
        }
        default:
            break;
    }
}

std::optional<Engine::AppEvent> appEventFromSdl(const SDL_Event& e) {
    switch (e.type) {
        // Leaving is reported before it happens, because a mobile system may suspend the app
        // straight afterwards; returning is reported once it is done.
        case SDL_APP_WILLENTERBACKGROUND:
            return Engine::AppEvent::Background;
        case SDL_APP_DIDENTERFOREGROUND:
            return Engine::AppEvent::Foreground;
        case SDL_APP_LOWMEMORY:
            return Engine::AppEvent::LowMemory;
        case SDL_WINDOWEVENT:
            // Minimising and restoring a desktop window count as the same two changes. Losing
            // focus is kept apart, as the window may still be visible.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) return Engine::AppEvent::Background;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) return Engine::AppEvent::Foreground;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return Engine::AppEvent::FocusLost;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                return Engine::AppEvent::FocusGained;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
