/*
 * Turns queued raw events into one frame's picture of the input. At each frame's start beginFrame
 * drops what lasts a single frame and then applies the pending events in order; the functions in
 * namespace Input read the result from the shared services. Held keys and the held pointer carry
 * over from frame to frame. Touches also drive the pointer, one finger at a time.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>

#include "engine/Services.h"

namespace engine {

namespace {
// Indexed by the value of Key, so the names must stand in the enum's order. A name left out would
// shift those after it and leave an empty one at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "unknown", "escape", "return", "space", "backspace", "tab", "delete", "left", "right", "up",
    "down",    "home",   "end",    "f11",   "a",         "b",   "c",      "d",    "e",     "f",
    "g",       "h",      "i",      "j",     "k",         "l",   "m",      "n",    "o",     "p",
    "q",       "r",      "s",      "t",     "u",         "v",   "w",      "x",    "y",     "z",
    "0",       "1",      "2",      "3",     "4",         "5",   "6",      "7",    "8",     "9"};
}  // namespace

Key keyFromName(std::string_view name) {
    // Two aliases outside the table: keyName answers "return" and "escape" for these keys.
    if (name == "enter") return Key::Return;
    if (name == "back") return Key::Escape;
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view keyName(Key key) {
    auto i = static_cast<size_t>(key);
    // A value outside the table, such as Key::Count, reads as "unknown".
    return i < kKeyNames.size() ? kKeyNames[i] : kKeyNames[0];
}

bool InputState::has(const std::vector<Key>& keys, Key k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

void InputState::beginFrame() {
    pointerDown_ = pointerUp_ = false;
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    wheel_ = 0;
    // A lifted finger stays listed as Ended for the frame of its release and goes here, before new
    // events are applied.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
    std::vector<InputEvent> events;
    // The swap leaves pending_ empty, ready to collect the next frame's events.
    events.swap(pending_);
    for (const auto& e : events) apply(e);
}

void InputState::cancelPresses() {
    // With pointerHeld_ cleared, a release that arrives later raises no pointerUp_. Keys are left
    // as they are.
    pointerDown_ = pointerHeld_ = pointerUp_ = false;
    touches_.clear();
    pointerFinger_.reset();
    pointerFingerBusy_ = false;
}

void InputState::apply(const InputEvent& e) {
    auto touch = [&]() -> Touch* {
        for (auto& t : touches_)
            if (t.id == e.touchId) return &t;
        return nullptr;
    };
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            // A press while one is held means its release was lost: this is a new press.
            pointer_ = e.position;
            pointerDown_ = pointerHeld_ = true;
            break;
        case InputEvent::Kind::PointerMove:
            pointer_ = e.position;
            break;
        case InputEvent::Kind::PointerUp:
            pointer_ = e.position;
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            break;
        case InputEvent::Kind::KeyDown:
            // A repeated KeyDown for a key still held is ignored, so one long press counts as one
            // keyDown.
            if (e.key == Key::Unknown || has(keysHeld_, e.key)) break;
            keysDown_.push_back(e.key);
            keysHeld_.push_back(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            // A release is reported only for a key known to be held.
            if (!has(keysHeld_, e.key)) break;
            std::erase(keysHeld_, e.key);
            keysUp_.push_back(e.key);
            break;
        case InputEvent::Kind::Text:
            text_ += e.text;
            break;
        case InputEvent::Kind::Wheel:
            wheel_ += e.position.y;
            break;
        case InputEvent::Kind::TouchDown:
            // An id already listed gets no second entry.
            if (!touch()) touches_.push_back({e.touchId, e.position, Touch::Phase::Began});
            // The fingers are the pointer: the newest one, unless the one before is dragging.
            if (!pointerFinger_ || !pointerFingerBusy_) {
                pointerFinger_ = e.touchId;
                pointerFingerBusy_ = false;
                pointer_ = e.position;
                // When a newer finger takes the pointer, pointerDown_ is raised again with no
                // pointerUp_ for the finger before; lifting that one later no longer matches
                // pointerFinger_.
                pointerDown_ = pointerHeld_ = true;
            }
            break;
        case InputEvent::Kind::TouchMove:
            if (Touch* t = touch()) {
                t->position = e.position;
                // A touch that lands and moves within one frame stays Began, so readers don't miss
                // its start.
                if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
            }
            // False while no finger is the pointer, since an empty optional equals no id.
            if (pointerFinger_ == e.touchId) pointer_ = e.position;
            break;
        case InputEvent::Kind::TouchUp:
            if (Touch* t = touch()) {
                t->position = e.position;
                t->phase = Touch::Phase::Ended;
            }
            if (pointerFinger_ == e.touchId) {
                pointer_ = e.position;
                if (pointerHeld_) pointerUp_ = true;
                pointerHeld_ = pointerFingerBusy_ = false;
                pointerFinger_.reset();
            }
            break;
    }
}

namespace Input {
namespace {
const InputState& state() {
    return services().input;
}
}  // namespace
Vec2 pointerPosition() {
    return state().pointerPosition();
}
bool pointerDown() {
    return state().pointerDown();
}
bool pointerHeld() {
    return state().pointerHeld();
}
bool pointerUp() {
    return state().pointerUp();
}
bool getKeyDown(Key key) {
    return state().keyDown(key);
}
bool getKey(Key key) {
    return state().keyHeld(key);
}
bool getKeyUp(Key key) {
    return state().keyUp(key);
}
const std::vector<Touch>& touches() {
    return state().touches();
}
int touchCount() {
    return static_cast<int>(state().touches().size());
}
const std::string& textTyped() {
    return state().textTyped();
}
float wheel() {
    return state().wheel();
}
void takeKeys() {
    // Goes to the services directly because state() gives only const access.
    services().input.takeKeys();
}
}  // namespace Input

}  // namespace engine
