#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Camera.h"
#include "engine/Density.h"
#include "engine/DiskCache.h"
#include "engine/Fonts.h"
#include "engine/GameObject.h"
#include "engine/TextTexture.h"
#include "engine/Tracked.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(const Options& options) : random_(options.seed), cacheFolder_(options.cacheFolder) {
    if (current_) {
        std::fprintf(stderr, "Only one engine may exist at a time\n");
        std::abort();
    }
    current_ = this;
    detail::runningClock = &clock_;
    log_.setEcho(options.verbose);
    prefs_ = options.prefsPath.empty()
                 ? std::make_unique<PrefsStore>()
                 : std::make_unique<PrefsStore>(options.prefsPath, options.prefsBusyTimeoutMs,
                                                options.prefsVfs);
    setScreenSize(options.screenWidth, options.screenHeight);
}

Engine::~Engine() {
    // Objects go while every service they may call in onDisable/onDestroy still exists.
    world_.clear();
    sequences_.clear();
    Fonts::closeAll();
    current_ = nullptr;
    detail::runningClock = nullptr;
}

Engine& Engine::current() {
    if (!current_) {
        std::fprintf(stderr, "The engine was used before it was created\n");
        std::abort();
    }
    return *current_;
}

bool Engine::exists() {
    return current_ != nullptr;
}

void Engine::setMasterVolume(float v) {
    masterVolume_ = v;
    audio_->setMasterVolume(background_ ? 0 : v);
}

void Engine::setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    audio_ = std::move(backend);
    audio_->setMasterVolume(background_ ? 0 : masterVolume_);
}

void Engine::appEvent(AppEvent event) {
    if (event == AppEvent::FocusLost || event == AppEvent::Background) cancelPresses();
    if (event == AppEvent::FocusLost) return;
    if (event == AppEvent::LowMemory) {
        SharedText::dropKept();
        for (auto& handler : lowMemoryHandlers_) handler();
        return;
    }
    bool paused = event == AppEvent::Background;
    if (paused == background_) return;  // told twice: once is enough
    // The components first, so that a match pauses (and sets its own volume) before the mute.
    for (Component* c : GameObject::findObjectsOfType<Component>())
        if (c->isActiveAndEnabled()) c->onApplicationPause(paused);
    background_ = paused;
    audio_->setMasterVolume(background_ ? 0 : masterVolume_);
    if (paused) prefs_->save();  // the system may end a background app without a word
}

void Engine::setScreenSize(int w, int h) {
    LayoutEdits::note();
    screenW_ = w > 0 ? w : 1;
    screenH_ = h > 0 ? h : 1;
}

float Engine::displayDensity() const {
    return density_ > 0 && std::isfinite(density_) ? density_
                                                   : phoneLikeDensity(screenW_, screenH_);
}

Edges Engine::safeInsets() const {
    // Each pair of opposite insets takes at most half the screen, in proportion.
    auto fit = [](float& a, float& b, int across) {
        a = std::max(0.0f, a);
        b = std::max(0.0f, b);
        float most = across / 2.0f;
        if (a + b > most) {
            float k = most / (a + b);
            a *= k;
            b *= k;
        }
    };
    Edges e = safeInsets_;
    fit(e.left, e.right, screenW_);
    fit(e.top, e.bottom, screenH_);
    return e;
}

void Engine::frame(double realDt) {
    DiskCache::reportProblems();
    applyPendingScene();
    input_.beginFrame();
    clock_.advance(realDt);
    runFixedSteps();
    world_.runEarlyUpdate();
    dispatchPointer();
    world_.runStart();
    world_.runUpdate();
    sequences_.resumeDue();
    world_.runLateUpdate();
    audio_->update();
    if (render_) render_();
    world_.processDestroys(clock_.time);
    prefs_->retry(clock_.realtimeSinceStartup);  // writes kept while the file was locked
}

void Engine::applyPendingScene() {
    auto pending = scenes_.takePending();
    if (!pending) return;
    cancelPresses();
    world_.unloadScene();
    clock_.markLevelLoaded();
    world_.beginBuild();
    if (SceneBuilder bootstrap = scenes_.takeBootstrap()) bootstrap();
    if (pending->second) pending->second();
    world_.endBuild();
}

void Engine::runFixedSteps() {
    // A hair of tolerance so that 50 steps of 0.02 s fit in exactly one second of frames.
    constexpr double kEpsilon = 1e-9;
    while (clock_.fixedAccumulator + kEpsilon >= clock_.fixedDeltaTime) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        physics_.step(static_cast<float>(clock_.fixedDeltaTime));
        physics_.dispatchEvents(world_);
    }
}

void Engine::cancelPresses() {
    input_.cancelPresses();
    ui_.cancelPress();
    if (GameObject* o = pressedObject_ ? objectById(pressedObject_) : nullptr)
        world_.forEachLiveComponent(*o, [](Component& c) { c.onPointerCancel(); });
    pressedObject_ = 0;
}

void Engine::dispatchPointer() {
    bool uiTookPress = ui_.pointerStep(input_, clock_.realtimeSinceStartup);
    if (input_.pointerDown()) {
        pressedObject_ = 0;
        if (!uiTookPress)
            if (auto hit = raycastAtScreenPoint(input_.pointerPosition()))
                pressedObject_ = hit->gameObject->id();
    }
    GameObject* pressed = pressedObject_ ? objectById(pressedObject_) : nullptr;
    if (!pressed || !pressed->activeInHierarchy()) {
        pressedObject_ = 0;
        input_.setPointerFingerBusy(false);
        return;
    }
    if (input_.pointerDown() || input_.pointerHeld())
        world_.forEachLiveComponent(*pressed, [](Component& c) { c.onPointerDrag(); });
    if (input_.pointerUp()) {
        pressedObject_ = 0;
        world_.forEachLiveComponent(*pressed, [](Component& c) { c.onPointerUp(); });
    }
    input_.setPointerFingerBusy(pressedObject_ != 0);
}

GameObject* Engine::objectById(uint64_t id) {
    for (GameObject* o : world_.objects(true))
        if (o->id() == id) return o;
    return nullptr;
}

PublishedState Engine::collectState() {
    PublishedState state;
    for (GameObject* o : world_.objects())
        world_.forEachLiveComponent(*o, [&](Component& c) { c.publishState(state); });
    return state;
}

}  // namespace engine
