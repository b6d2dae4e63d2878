#ifdef __EMSCRIPTEN__

#include "app/Browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <string>

#include "app/Driver.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/System.h"
#include "engine/UiSystem.h"

namespace app::browser {

namespace {

std::function<bool()> frames;
Driver* pageDriver = nullptr;
bool driverLooksOnly = false;
engine::Engine* pageEngine = nullptr;

void runFrame() {
    if (frames()) return;
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.onGameClosed) Module.onGameClosed();
    });
}

// One copy to IndexedDB at a time; writes meanwhile ask for one more after it. The page's
// script (web/pre.js) does the copying and answers through tf_saves_copied.
EM_JS(char*, pagePlayAddress, (), {
    var secure = location.protocol.startsWith('https');
    return stringToNewUTF8((secure ? 'wss://' : 'ws://') + location.host + '/play');
});
EM_JS(char*, pageRoom, (),
      { return stringToNewUTF8(new URLSearchParams(location.search).get('room') || ''); });

EM_JS(int, pageHasShareSheet, (), { return navigator.share ? 1 : 0; });
EM_JS(int, pageShare, (const char* text, const char* url), {
    var t = UTF8ToString(text), u = UTF8ToString(url);
    if (navigator.share) {
        navigator.share({title : document.title, text : t, url : u}).catch(function(){});
        return 1;
    }
    if (navigator.clipboard) {
        navigator.clipboard.writeText(u).catch(function(){});
        return 1;
    }
    return 0;
});

EM_JS(void, copySavesOut, (), {
    if (Module.copySaves) Module.copySaves();
});

// The player is back at a tab whose saves another took: the page reads them again from
// IndexedDB, then answers through tf_saves_bring_back.
EM_JS(void, readSavesAgain, (), {
    if (Module.readSavesAgain) Module.readSavesAgain();
});

}  // namespace

void runFrames(std::function<bool()> frame) {
    frames = std::move(frame);
    // The browser's animation frames set the pace, as a phone's display does.
    emscripten_set_main_loop(runFrame, 0, 0);
}

void serveDriver(Driver* driver, bool lookOnly) {
    pageDriver = driver;
    driverLooksOnly = lookOnly;
}

void attach(engine::Engine& engine) {
    pageEngine = &engine;
    engine.prefs().setAfterWrite(copySavesOut);
    engine.prefs().setReadAgain(readSavesAgain);
}

namespace {
std::string taken(char* text) {
    std::string out = text ? text : "";
    free(text);
    return out;
}
}  // namespace

std::string playAddress() {
    return taken(pagePlayAddress());
}

std::string roomInLink() {
    return taken(pageRoom());
}

bool hasShareSheet() {
    return pageHasShareSheet() != 0;
}

bool share(const std::string& text, const std::string& url) {
    return pageShare(text.c_str(), url.c_str()) != 0;
}

float devicePixelRatio() {
    return static_cast<float>(emscripten_get_device_pixel_ratio());
}

void followEditing(engine::Engine& engine) {
    static uint64_t shown = 0;
    static engine::Rect shownAt{};
    std::optional<engine::UiSystem::Editing> e = engine.ui().editing();
    if (!e) {
        if (shown) EM_ASM({ Module.stopEditing(); });
        shown = 0;
        return;
    }
    const engine::Rect& r = e->rect;
    bool moved = r.x != shownAt.x || r.y != shownAt.y || r.w != shownAt.w || r.h != shownAt.h;
    if (shown == e->field && !moved) return;
    EM_ASM({ Module.editText($0, $1, $2, $3, UTF8ToString($4), $5, $6); }, r.x, r.y, r.w, r.h,
           e->text.c_str(), e->characterLimit, shown == e->field ? 1 : 0);
    shown = e->field;
    shownAt = r;
}

void vibrate(engine::Rumble rumble) {
    // The browser's vibrator has no strength: the length alone.
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        rumble.milliseconds);
}

}  // namespace app::browser

extern "C" {

// One driver line in, its answer out (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* tf_drive(const char* line) {
    static std::string answer;
    if (!app::browser::pageDriver) {
        answer = R"({"ok":false,"error":"the game has not started"})";
        return answer.c_str();
    }
    std::string text = line ? line : "";
    answer = app::browser::driverLooksOnly ? app::browser::pageDriver->look(text)
                                           : app::browser::pageDriver->handle(text);
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void tf_saves_copied(int ok, const char* why) {
    if (app::browser::pageEngine)
        app::browser::pageEngine->prefs().lastingCopyDone(ok != 0, why ? why : "");
}

// The page's text field, while a field of the game is edited: its whole text, and its Done.
EMSCRIPTEN_KEEPALIVE void tf_text_input(const char* text) {
    if (app::browser::pageEngine)
        app::browser::pageEngine->ui().replaceEditedText(text ? text : "");
}
EMSCRIPTEN_KEEPALIVE void tf_text_done() {
    if (app::browser::pageEngine) app::browser::pageEngine->ui().endEditing();
}

// Another tab took the saves (its message, or the mark a copy found).
EMSCRIPTEN_KEEPALIVE void tf_saves_elsewhere(const char* why) {
    if (app::browser::pageEngine)
        app::browser::pageEngine->prefs().heldElsewhere(why ? why : "another tab took the saves");
}

// The folder holds the saves as IndexedDB has them, and this tab holds them again.
EMSCRIPTEN_KEEPALIVE void tf_saves_bring_back() {
    if (app::browser::pageEngine) app::browser::pageEngine->prefs().bringBack();
}

EMSCRIPTEN_KEEPALIVE void tf_page_hidden(int hidden) {
    using engine::Engine;
    if (app::browser::pageEngine)
        app::browser::pageEngine->appEvent(hidden ? Engine::AppEvent::Background
                                                  : Engine::AppEvent::Foreground);
}
}

#endif
