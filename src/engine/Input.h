#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key {
    Unknown,
    Escape,  // also the Android back key
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

// "escape", "p", "f11", "5", ... ; Key::Unknown for anything else.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int64_t id = 0;
    Vec2 position{};  // screen pixels, origin top left
    Phase phase = Phase::Began;
};

// Raw input from the window or the driver, applied all at once at the start of a frame so
// that every component sees one consistent picture of it.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,
        TouchDown,
        TouchMove,
        TouchUp,
        Wheel  // position.y: notches, positive away from the user
    };
    InputEvent(Kind k, Vec2 p = {}, Key keyCode = Key::Unknown)
        : kind(k), position(p), key(keyCode) {}

    Kind kind;
    Vec2 position{};
    Key key = Key::Unknown;
    int64_t touchId = 0;
    std::string text;
};

class InputState {
  public:
    void queue(InputEvent event) { pending_.push_back(std::move(event)); }
    void beginFrame();

    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    bool keyDown(Key k) const { return has(keysDown_, k); }
    bool keyHeld(Key k) const { return has(keysHeld_, k); }
    bool keyUp(Key k) const { return has(keysUp_, k); }
    // This frame's key presses and releases are taken (by something covering the game, such
    // as a full-screen advert): later readers see none.
    void takeKeys() {
        keysDown_.clear();
        keysUp_.clear();
    }
    const std::vector<Touch>& touches() const { return touches_; }
    // Every press in progress ends here without a release, so nothing is clicked or flicked
    // by it (the app left, the window lost focus, the scene changed); the fingers still down
    // are forgotten until they touch again.
    void cancelPresses();
    // The pointer's finger drags something in the world: a second finger leaves it alone.
    // Otherwise a finger that touches down takes the pointer from one at rest.
    void setPointerFingerBusy(bool busy) { pointerFingerBusy_ = busy; }
    const std::string& textTyped() const { return text_; }
    float wheel() const { return wheel_; }

  private:
    static bool has(const std::vector<Key>& keys, Key k);
    void apply(const InputEvent& e);

    std::vector<InputEvent> pending_;
    Vec2 pointer_{};
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    std::vector<Key> keysDown_, keysHeld_, keysUp_;
    std::vector<Touch> touches_;
    std::optional<int64_t> pointerFinger_;  // the finger that is the pointer, while one is
    bool pointerFingerBusy_ = false;
    std::string text_;
    float wheel_ = 0;
};

namespace Input {
Vec2 pointerPosition();  // screen pixels
bool pointerDown();      // went down this frame
bool pointerHeld();
bool pointerUp();  // went up this frame
bool getKeyDown(Key key);
bool getKey(Key key);
bool getKeyUp(Key key);
const std::vector<Touch>& touches();
int touchCount();
const std::string& textTyped();
float wheel();  // notches turned this frame, positive away from the user
// Something covering the game takes this frame's key presses and releases: the components
// that read keys after it see none.
void takeKeys();
}  // namespace Input

}  // namespace engine
