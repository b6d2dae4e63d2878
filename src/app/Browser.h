#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
struct Rumble;
}  // namespace engine

namespace app {
class Driver;
}

// The page the browser build runs in (Browser.cpp, compiled for emscripten only). The page
// runs on after main returns, so what it is handed lives as long as the page.
namespace app::browser {

// The browser calls `frame` once per animation frame until it answers false; then the page
// says the game has closed.
void runFrames(std::function<bool()> frame);

// The made pictures and sounds, in a folder of their own that the page keeps in IndexedDB
// apart from the saves.
inline constexpr const char* kCacheFolder = "/cache";

// The page's script hands the driver its lines (Module.drive) and gets the answers back;
// while the game plays in real time, `lookOnly` answers only the lines that look at it.
void serveDriver(Driver* driver, bool lookOnly);

// The page's life reaches the engine: a hidden tab is a phone's app in the background, and
// the store's folder, in memory and mounted on IndexedDB by the page, is copied out after
// each write (the store hears whether that worked).
void attach(engine::Engine& engine);

// Where the page's own server takes online play: ws(s)://its host/play.
std::string playAddress();
// The room a link names (?room=CODE), or empty.
std::string roomInLink();

// The browser's share sheet (Web Share), where it has one; else the link is copied.
bool hasShareSheet();
bool share(const std::string& text, const std::string& url);

// The page's device pixels to one CSS pixel, which is a phone's dp.
float devicePixelRatio();

// The phone's vibrator, through the browser (navigator.vibrate), where it has one.
void vibrate(engine::Rumble rumble);

// Once a frame: while a field of the game is edited, a text field of the page stands over it
// and has the focus, so that a phone shows its keyboard; what is typed there (web/pre.js)
// becomes the field's text, and its Done ends the editing.
void followEditing(engine::Engine& engine);

}  // namespace app::browser
