#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "ads/AdsConfig.h"
#include "app/Browser.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Replay.h"
#include "app/Screenshot.h"
#include "engine/Engine.h"
#include "engine/Fonts.h"
#include "engine/Log.h"
#include "engine/MixerAudio.h"
#include "engine/Prefs.h"
#include "engine/SceneRenderer.h"
#include "engine/Scenes.h"
#include "engine/SdlEvents.h"
#include "engine/SdlVibrator.h"
#include "engine/Time.h"
#include "online/OnlineSession.h"
#include "sdk/HouseAds.h"
#include "shell/SavedKeys.h"

namespace app {

using engine::Engine;

namespace {

// Taken as the program's statics are made, before main: the start's own clock.
const auto kProgramStart = std::chrono::steady_clock::now();

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::SceneRenderer> scene;
    std::unique_ptr<engine::SdlVibrator> vibrator;
    bool presentDue = false;  // a new picture was drawn and waits to be shown

    ~Window() {
        scene.reset();
        vibrator.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    bool open(int w, int h, std::string& error) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = SDL_GetError();
            return false;
        }
        // With no display SDL falls back to drawing off screen, and the window would be one
        // nobody sees: say so, unless that driver was asked for by name.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            error = "there is no display (set DISPLAY or WAYLAND_DISPLAY, or run with --headless)";
            return false;
        }
        window = SDL_CreateWindow("Table Football", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            error = SDL_GetError();
            return false;
        }
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            error = SDL_GetError();
            return false;
        }
        SDL_StartTextInput();
        scene = std::make_unique<engine::SceneRenderer>(renderer);
        return true;
    }

    // The devices a player does not see: the sound and the vibrator. Opened after the first
    // frame is shown, so that the game is on screen sooner; what asks for them before waits
    // (the sounds) or is only kept (the rumbles).
    void openDevices(Engine& engine) {
#ifdef __EMSCRIPTEN__
        // SDL finds no haptic device in a page: the phone's vibrator is the browser's.
        engine.system().setVibrator(browser::vibrate);
#else
        vibrator = engine::SdlVibrator::open();
#endif
        auto* mixer = dynamic_cast<engine::MixerAudio*>(&engine.audio());
        std::string error;
        if (!mixer || mixer->openDevice(error)) return;
        engine::Debug::logError("No sound: the audio device cannot be opened (" + error + ")");
        engine.setAudioBackend(std::make_unique<engine::SilentAudio>());
    }

    // The engine's requests go to the device's vibrator while the window is open.
    void connect(Engine& engine, bool densityGiven) {
        syncScreenSize(engine);
        if (!densityGiven) engine.setDisplayDensity(platformDensity());
        engine.setRenderer([this, &engine] { draw(engine); });
        engine.system().setVibrator([this](engine::Rumble rumble) {
            if (vibrator) vibrator->play(rumble);
        });
    }
    static void disconnect(Engine& engine) {
        engine.setRenderer(nullptr);
        engine.system().setVibrator(nullptr);
    }

    // What the platform says of its display: a phone's DPI, a browser's device pixels to a
    // CSS pixel (a dp). A desktop simulates a phone, so there it is left to the window's size
    // (0).
    static float platformDensity() {
#if defined(__ANDROID__)
        float dpi = 0;
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) return dpi / 160.0f;
        return 0;
#elif defined(__EMSCRIPTEN__)
        return browser::devicePixelRatio();
#else
        return 0;
#endif
    }

    void syncScreenSize(Engine& engine) const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        engine.setScreenSize(w, h);
    }

    // What was shown may be gone: the next frame is drawn whole even if nothing changed.
    static bool showingMayBeLost(const SDL_Event& e) {
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET ||
            e.type == SDL_APP_DIDENTERFOREGROUND)
            return true;
        if (e.type != SDL_WINDOWEVENT) return false;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                return true;
            default:
                return false;
        }
    }

    // Returns false when the window was closed.
    bool pumpEvents(Engine& engine, bool feedInput) {
        int winW = 1, winH = 1, outW = 1, outH = 1;
        SDL_GetWindowSize(window, &winW, &winH);
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, winW));
        float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, winH));
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) open = false;
            if (showingMayBeLost(e)) scene->redrawNext();
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            if (!feedInput) continue;  // the driver says what happens
            engine::translateSdlEvent(e, engine.input(), sx, sy, outW, outH);
            if (auto app = engine::appEventFromSdl(e)) engine.appEvent(*app);
        }
        syncScreenSize(engine);
        return open;
    }

    void draw(Engine& engine) {
        if (scene->draw(engine.screenWidth(), engine.screenHeight())) presentDue = true;
    }
    // Shows the frame just drawn; a frame the same as the one on screen is not shown again.
    bool presentIfNew() {
        if (!presentDue) return false;
        SDL_RenderPresent(renderer);
        presentDue = false;
        return true;
    }
    // One refresh of the window's display.
    double refreshInterval() const {
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
            return 1.0 / mode.refresh_rate;
        return 1.0 / 60;
    }
    // The least time a frame takes: no more frames than the display shows, where its refresh
    // does not hold them back already, and the frame rate asked for (targetFrameRate) kept to.
    // A frame not shown waits a refresh whatever.
    double frameInterval(int targetFrameRate, bool shown) const {
        double least = targetFrameRate > 0 ? 1.0 / targetFrameRate : refreshInterval();
        return shown ? least : std::max(least, refreshInterval());
    }
};

// Where online play finds the server: the command line's, else the saved one, else the
// browser's page's own host, else this machine's.
void configureOnline(const CommandLine& o) {
    game::OnlineSession& session = game::OnlineSession::get();
    if (o.server) session.setServer(*o.server);
    std::string saved = engine::Prefs::getString(game::keys::OnlineServer, "");
    if (saved.rfind("ws://", 0) == 0 || saved.rfind("wss://", 0) == 0)
        return session.setServer(saved);
#ifdef __EMSCRIPTEN__
    if (std::string page = browser::playAddress(); !page.empty()) session.setServer(page);
    if (std::string room = online::normalRoomCode(browser::roomInLink()); !room.empty())
        session.setInvitedRoom(room);
#endif
    if (o.room) session.setInvitedRoom(online::normalRoomCode(*o.room));
    // A match of ours may go on without us; the driver's runs look only when told.
    if (!o.drive && !o.referee && !o.replay) session.lookForMatch();
}

void configureEngine(Engine& engine, const CommandLine& o, bool windowed) {
    engine.system().setInternetReachable(!o.offline);
    // A phone's platform layer passes its display cutout here; the desktop simulates one.
    auto [left, top, right, bottom] = o.insets;
    engine.setSafeInsets({static_cast<float>(left), static_cast<float>(top),
                          static_cast<float>(right), static_cast<float>(bottom)});
    engine.system().setDeveloperMode(o.dev);
    if (o.dpi) engine.setDisplayDensity(static_cast<float>(*o.dpi) / 160.0f);
    if (!windowed) return;
    engine.system().setUrlOpener(
        [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
#ifdef __EMSCRIPTEN__
    engine.system().setSharer({browser::hasShareSheet(), browser::share});
#else
    // The desktop has no share sheet: the link goes to the clipboard.
    engine.system().setSharer({false, [](const std::string&, const std::string& url) {
                                   return SDL_SetClipboardText(url.c_str()) == 0;
                               }});
#endif
    // The device opens once the first frame is shown (Window::openDevices); sounds asked for
    // before wait for it.
    engine.setAudioBackend(engine::MixerAudio::beforeDevice());
}

// The window's opening is the platform's (the graphics driver starting); the rest of the
// time to the first frame is the game's own.
void logFirstFrame(double openingMs) {
    std::chrono::duration<double, std::milli> since =
        std::chrono::steady_clock::now() - kProgramStart;
    engine::Debug::log("First frame shown " + engine::formatNumber(std::round(since.count())) +
                       " ms after start (" + engine::formatNumber(std::round(openingMs)) +
                       " ms opening the window)");
}

// The window's frames: input, the engine's frame, the picture shown.
class WindowRun {
  public:
    explicit WindowRun(Engine& engine) : engine_(engine) {}

    bool open(const CommandLine& o) {
        std::string error;
        auto opening = std::chrono::steady_clock::now();
        bool opened =
            win_.open(o.width.value_or(kWindowWidth), o.height.value_or(kWindowHeight), error);
        openingMs_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opening)
                .count();
        if (!opened) {
            std::fprintf(stderr, "tablefootball: cannot open a window: %s\n", error.c_str());
            return false;
        }
        win_.connect(engine_, o.dpi.has_value());
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    // One frame; false once the window is closed or the game quits. `paced` waits out the
    // rest of the frame's least time (a browser paces frames itself).
    bool frame(bool paced) {
        if (engine_.system().quitRequested() || !win_.pumpEvents(engine_, true)) return false;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last_) / ticks_;
        last_ = now;
        int due = gameFramesDue(dt);
        // Frames run ahead come on top, some each display frame, drawn only at the last.
        int ahead = due > 0 ? engine_.clock().takeFramesAhead(kMostAheadPerShow) : 0;
        for (int n = due + ahead; n > 0; --n) engine_.frame(kGameFrame, n == 1);
#ifdef __EMSCRIPTEN__
        browser::followEditing(engine_);
#endif
        bool shown = win_.presentIfNew();
        if (shown && !firstShown_) {
            logFirstFrame(openingMs_);
            win_.openDevices(engine_);
        }
        firstShown_ = firstShown_ || shown;
        if (paced) {
            double minFrame = win_.frameInterval(engine_.clock().targetFrameRate, shown);
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks_;
            if (spent < minFrame) SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000.0));
        }
        return !engine_.system().quitRequested();
    }

    void close() {
        Window::disconnect(engine_);
    }

  private:
    // The game runs in frames of 1/60 s, as the driver and a match played again do, so that a
    // match played at the window plays again from its log to the same digests. A display
    // frame runs the game frames its time covers: one at 60 Hz, one every other refresh at
    // 120 Hz, a few to catch up after a stall (no more: a long stall slows the game).
    static constexpr double kGameFrame = 1.0 / 60;
    static constexpr int kMostAheadPerShow = 60;
    int gameFramesDue(double dt) {
        owed_ += std::min(dt, 4 * kGameFrame);
        // A refresh a little early still counts, so that 60 Hz never alternates two and none.
        int due = static_cast<int>(std::floor(owed_ / kGameFrame + 0.25));
        owed_ = std::max(owed_ - due * kGameFrame, -0.25 * kGameFrame);
        return due;
    }

    Engine& engine_;
    Window win_;
    Uint64 last_ = 0;
    double owed_ = 0;
    bool firstShown_ = false;
    double openingMs_ = 0;
    const double ticks_ = static_cast<double>(SDL_GetPerformanceFrequency());
};

int runWindow(Engine& engine, const CommandLine& o) {
#ifdef __EMSCRIPTEN__
    // The page runs on after main returns: its frames outlive this call.
    auto* run = new WindowRun(engine);
    if (!run->open(o)) return 1;
    // The page's script may look at the game as it plays (its tests do).
    browser::serveDriver(new Driver(engine, 60), true);
    browser::runFrames([run] {
        if (run->frame(false)) return true;
        run->close();
        return false;
    });
    return 0;
#else
    WindowRun run(engine);
    if (!run.open(o)) return 1;
    while (run.frame(true)) {
    }
    run.close();
    return 0;
#endif
}

int runHeadless(Engine& engine, const CommandLine& o) {
    const auto frameTime = std::chrono::duration<double>(1.0 / o.fps);
    auto next = std::chrono::steady_clock::now();
    while (!engine.system().quitRequested()) {
        for (int n = 1 + engine.clock().takeFramesAhead(600); n > 0; --n)
            engine.frame(frameTime.count());
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

int runDriver(Engine& engine, const CommandLine& o) {
    // What the hooks draw with lives as long as they do: as long as the driver (on the page,
    // past main's return). The engine outlives them both ways.
    Driver::Hooks hooks;
    if (o.window) {
        auto win = std::make_shared<Window>();
        std::string error;
        if (!win->open(o.width.value_or(kWindowWidth), o.height.value_or(kWindowHeight), error)) {
            std::fprintf(stderr, "tablefootball: cannot open a window: %s\n", error.c_str());
            return 1;
        }
        win->connect(engine, true);  // the driver's answers follow the size alone
        win->openDevices(engine);
        hooks.runFrame = [win, &engine](double dt) {
            if (!win->pumpEvents(engine, false)) engine.system().quit();
            engine.frame(dt);
            win->presentIfNew();
        };
        hooks.screenshot = [win, &engine](const std::string& path, std::string& error) {
            win->scene->redrawNext();
            win->draw(engine);
            return writeRendererScreenshot(win->renderer, path, error);
        };
    } else {
        auto headless = std::make_shared<HeadlessScreen>();
        hooks.screenshot = [headless, &engine](const std::string& path, std::string& error) {
            return headless->screenshot(path, engine.screenWidth(), engine.screenHeight(), error);
        };
    }
#ifdef __EMSCRIPTEN__
    // The page hands in the lines, after main has returned.
    browser::serveDriver(new Driver(engine, o.fps, hooks), false);
#else
    {
        Driver driver(engine, o.fps, hooks);
        std::ios::sync_with_stdio(false);
        driver.serve(std::cin, std::cout);
    }
    Window::disconnect(engine);
#endif
    return 0;
}

}  // namespace

std::string defaultPrefsPath() {
    char* dir = SDL_GetPrefPath("tablefootball", "tablefootball");
    std::string path = dir ? std::string(dir) + "prefs.sqlite" : "prefs.sqlite";
    SDL_free(dir);
    return path;
}

std::string cacheFolderFor(const std::string& prefsPath) {
    // A store in memory is no place: nothing is kept, not even in the working folder.
    if (prefsPath.empty() || prefsPath == ":memory:") return {};
#ifdef __EMSCRIPTEN__
    // The page keeps the saves' folder and this one apart, so copying saves walks saves alone.
    if (prefsPath == defaultPrefsPath()) return browser::kCacheFolder;
#endif
    std::filesystem::path folder = std::filesystem::path(prefsPath).parent_path();
    return (folder / "cache").string();
}

int run(const std::vector<std::string>& args,
        const std::function<void(engine::Engine&)>& registerScenes) {
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tablefootball: %s\n%s", parsed.error.c_str(), usageText());
        return 2;
    }
    const CommandLine& o = parsed.options;
    if (o.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (std::string missing = engine::Fonts::checkInstalled(); !missing.empty()) {
        std::fprintf(stderr, "tablefootball: %s\n", missing.c_str());
        return 2;
    }
    bool windowed = o.usesWindow();
    Engine::Options options;
    options.seed = o.seed;
    options.verbose = o.verbose;
    // The referee keeps nothing: its store is in memory.
    options.prefsPath = o.referee ? "" : o.prefsPath.value_or(defaultPrefsPath());
    options.cacheFolder = cacheFolderFor(options.prefsPath);
    if (!windowed) {
        options.screenWidth = o.width.value_or(1920);
        options.screenHeight = o.height.value_or(1080);
    }
#ifdef __EMSCRIPTEN__
    // The page runs on after main returns, and the engine with it.
    Engine& engine = *new Engine(options);
    browser::attach(engine);
#else
    Engine engine(options);
#endif
    configureEngine(engine, o, windowed);
    if (registerScenes) registerScenes(engine);
    // A player at a window sees adverts, and this desktop is the consent test device;
    // headless runs see neither unless the driver asks.
    if (windowed) {
        sdk::HouseAds::fillAll(true);
        sdk::HouseAds::settings().deviceId = game::adsconfig::consentTestDeviceId;
        sdk::HouseAds::settings().privacyOptionsRequired = true;
    }

    configureOnline(o);
    if (o.referee) return runReferee(engine);
    if (o.replay) {
        std::string error = watchLogFile(engine, *o.replay);
        if (!error.empty()) {
            std::fprintf(stderr, "tablefootball: %s\n", error.c_str());
            return 2;
        }
        if (!windowed) return runReplayHeadless(engine);
    } else if (o.scene) {
        if (!engine.scenes().has(*o.scene)) {
            std::fprintf(stderr, "tablefootball: there is no scene named \"%s\"\n",
                         o.scene->c_str());
            return 2;
        }
        engine.scenes().load(*o.scene);
    } else {
        engine.scenes().load(0);  // the scene list starts with the loading screen
    }

    if (o.drive) return runDriver(engine, o);
    if (!windowed) return runHeadless(engine, o);
    return runWindow(engine, o);
}

}  // namespace app
