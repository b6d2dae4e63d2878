/*
 * Builds the services, publishes them to the facades, and runs each frame over them in a fixed
 * order. Most accessors pass straight through to a service in Parts; the logic of its own lies in
 * the frame steps, the scene change, the pointer dispatch and the app events. A press is
 * remembered between frames as an object id, which the pointer dispatch sets and cancelPresses
 * clears. App events arrive outside the frame and share that press state and the background flag
 * with it.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/DiskCache.h"
#include "engine/Display.h"
#include "engine/Fonts.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/SequenceScheduler.h"
#include "engine/Services.h"
#include "engine/System.h"
#include "engine/TextTexture.h"
#include "engine/Time.h"
#include "engine/Tracked.h"
#include "engine/UiSystem.h"
#include "engine/World.h"

namespace engine {

Engine* Engine::current_ = nullptr;

// Members are built in the order they are declared and destroyed in reverse. The clock must come
// before the sequences and the sequences before the world, since each is passed to the next, and
// `handed` comes last because it is filled from the others.
struct Engine::Parts {
    Parts(uint32_t seed, uint64_t run)
        : random(seed),
          handed{.clock = clock,
                 .random = random,
                 .log = log,
                 .prefs = nullptr,  // made after the hand-over, so that its opening is logged
                 .system = system,
                 .input = input,
                 .scenes = scenes,
                 .physics = physics,
                 .sequences = sequences,
                 .world = world,
                 .ui = ui,
                 .display = display,
                 .sound = sound,
                 .run = run} {}

    Clock clock;
    RandomSource random;
    LogBuffer log;
    std::unique_ptr<PrefsStore> prefs;
    SystemServices system;
    InputState input;
    SceneManager scenes;
    PhysicsWorld physics;
    SequenceScheduler sequences{clock};
    World world{sequences};
    UiSystem ui;
    Display display;
    SoundOutput sound;
    Services handed;  // what the engine hands to the facades and its parts
};

Engine::Engine() : Engine(Options{}) {}

// run_ is declared before s_ in the class, so it already has its number when Parts receives it.
Engine::Engine(const Options& options)
    : s_(std::make_unique<Parts>(options.seed, run_)), cacheFolder_(options.cacheFolder) {
    if (current_) {
        std::fprintf(stderr, "Only one engine may exist at a time\n");
        std::abort();
    }
    current_ = this;
    // From here the facades reach these services, though the prefs entry stays null until it is
    // filled in below.
    detail::handOver(&s_->handed);
    s_->log.setEcho(options.verbose);
    s_->prefs = options.prefsPath.empty()
                    ? std::make_unique<PrefsStore>()
                    : std::make_unique<PrefsStore>(
                          options.prefsPath,
                          options.prefsBusyTimeoutMs.value_or(PrefsStore::defaultBusyTimeoutMs),
                          options.prefsVfs);
    // Kept in step with s_->prefs by hand: the handed struct holds a plain pointer, so replacing
    // the store means setting this again.
    s_->handed.prefs = s_->prefs.get();
    setScreenSize(options.screenWidth, options.screenHeight);
}

Engine::~Engine() {
    // Objects go while every service they may call in onDisable/onDestroy still exists.
    s_->world.clear();
    s_->sequences.clear();
    Fonts::closeAll();
    current_ = nullptr;
    // Withdrawn last, because hooks run by the clearing above may reach services through the
    // facades. The parts themselves are freed after this body ends.
    detail::handOver(nullptr);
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

Clock& Engine::clock() {
    return s_->clock;
}
RandomSource& Engine::random() {
    return s_->random;
}
LogBuffer& Engine::log() {
    return s_->log;
}
PrefsStore& Engine::prefs() {
    return *s_->prefs;
}
SystemServices& Engine::system() {
    return s_->system;
}
InputState& Engine::input() {
    return s_->input;
}
SceneManager& Engine::scenes() {
    return s_->scenes;
}
PhysicsWorld& Engine::physics() {
    return s_->physics;
}
SequenceScheduler& Engine::sequences() {
    return s_->sequences;
}
World& Engine::world() {
    return s_->world;
}
UiSystem& Engine::ui() {
    return s_->ui;
}
AudioBackend& Engine::audio() {
    return s_->sound.backend();
}
void Engine::recordSound(SoundPlay play) {
    s_->sound.record(std::move(play));
}
const SoundPlays& Engine::soundPlays() const {
    return s_->sound.plays();
}

int Engine::screenWidth() const {
    return s_->display.width();
}
int Engine::screenHeight() const {
    return s_->display.height();
}
void Engine::setScreenSize(int w, int h) {
    s_->display.setSize(w, h);
}
float Engine::displayDensity() const {
    return s_->display.density();
}
void Engine::setDisplayDensity(float pixelsPerDp) {
    s_->display.setDensity(pixelsPerDp);
}
Vec2 Engine::bannerStrips() const {
    return s_->display.bannerStrips();
}
void Engine::setBannerStrips(Vec2 topBottom) {
    s_->display.setBannerStrips(topBottom);
}
Edges Engine::safeInsets() const {
    return s_->display.safeInsets();
}
void Engine::setSafeInsets(Edges insets) {
    s_->display.setSafeInsets(insets);
}

float Engine::masterVolume() const {
    return s_->sound.masterVolume();
}
void Engine::setMasterVolume(float v) {
    s_->sound.setMasterVolume(v);
}

void Engine::setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    s_->sound.setBackend(std::move(backend));
}

// Sorts the events by early returns: the two focus events stop after their own small step, low
// memory after its handlers, and only Background and Foreground reach the pause code below.
void Engine::appEvent(AppEvent event) {
    if (event == AppEvent::FocusLost || event == AppEvent::Background) cancelPresses();
    if (event == AppEvent::FocusLost) return;
    // Done ahead of the repeat check, so even a second Foreground in a row asks the store to come
    // back.
    if (event == AppEvent::Foreground || event == AppEvent::FocusGained) s_->prefs->comeBack();
    if (event == AppEvent::FocusGained) return;
    if (event == AppEvent::LowMemory) {
        // The engine's own kept text goes first, then the handlers run in the order they were
        // added.
        SharedText::dropKept();
        for (auto& handler : lowMemoryHandlers_) handler();
        return;
    }
    bool paused = event == AppEvent::Background;
    if (paused == background_) return;  // told twice: once is enough
    // The components first, so that a match pauses (and sets its own volume) before the mute.
    for (Component* c : GameObject::findObjectsOfType<Component>())
        if (c->isActiveAndEnabled()) c->onApplicationPause(paused);
    // Set after the hooks, so a component that asks inBackground() from onApplicationPause still
    // gets the old answer.
    background_ = paused;
    s_->sound.setMuted(paused);
    if (paused) s_->prefs->save();  // the system may end a background app without a word
}

// The order is a contract with the components. Input and clock are refreshed before any hook of
// the frame runs, physics steps come before earlyUpdate, and pointer events land before start and
// update, so update sees their effects in the same frame.
void Engine::frame(double realDt, bool draw) {
    DiskCache::reportProblems();
    // Comes before input and time, so a new scene gets the whole of this frame, from its first
    // physics step on.
    applyPendingScene();
    s_->input.beginFrame();
    s_->clock.advance(realDt);
    runFixedSteps();
    s_->world.runEarlyUpdate();
    dispatchPointer();
    s_->world.runStart();
    s_->world.runUpdate();
    s_->sequences.resumeDue();
    s_->world.runLateUpdate();
    s_->sound.backend().update();
    if (render_ && draw) render_();
    // The end of a delay is judged by the same clock time that GameObject::destroy passes in when
    // it asks for one.
    s_->world.processDestroys(s_->clock.time);
    s_->prefs->retry(s_->clock.realtimeSinceStartup);  // writes kept while the file was locked
}

// Swaps the scene if one is waiting, otherwise does nothing. The old scene is unloaded before the
// physics starts afresh and the new objects are built.
void Engine::applyPendingScene() {
    auto pending = s_->scenes.takePending();
    if (!pending) return;
    // Must precede the unloading: the pressed object has to exist still to hear onPointerCancel.
    cancelPresses();
    s_->world.unloadScene();
    s_->physics.startAfresh();
    s_->clock.markLevelLoaded();
    s_->world.beginBuild();
    // The bootstrap builder runs ahead of the scene's own, so the scene can rely on what it made.
    // Either may be empty. Both run inside the build, while GameObject holds back the waking of
    // components.
    if (SceneBuilder bootstrap = s_->scenes.takeBootstrap()) bootstrap();
    if (pending->second) pending->second();
    s_->world.endBuild();
}

// Spends the accumulated time in whole steps and keeps the remainder for later frames. With 0.05 s
// waiting and a step of 0.02 s it runs twice and leaves 0.01 s.
void Engine::runFixedSteps() {
    // A hair of tolerance so that 50 steps of 0.02 s fit in exactly one second of frames.
    constexpr double kEpsilon = 1e-9;
    while (s_->clock.fixedAccumulator + kEpsilon >= s_->clock.fixedDeltaTime) {
        // The tolerance can take this a hair below zero, and the debt is carried into the next
        // frame.
        s_->clock.fixedAccumulator -= s_->clock.fixedDeltaTime;
        s_->physics.step(static_cast<float>(s_->clock.fixedDeltaTime));
        // Events go out after each step, so hooks react to one step before the next is computed.
        s_->physics.dispatchEvents(s_->world);
    }
}

// Ends a press in all three places that track one: the input, the UI and the object under the
// pointer. The object hears onPointerCancel and no onPointerUp.
void Engine::cancelPresses() {
    s_->input.cancelPresses();
    s_->ui.cancelPress();
    if (GameObject* o = pressedObject_ ? objectById(pressedObject_) : nullptr)
        s_->world.forEachLiveComponent(*o, [](Component& c) { c.onPointerCancel(); });
    pressedObject_ = 0;
}

// Offers the pointer to the UI first; only a press it leaves alone is cast into the world. The
// object hit then keeps the press until release, wherever the pointer moves.
void Engine::dispatchPointer() {
    bool uiTookPress = s_->ui.pointerStep(s_->input, s_->clock.realtimeSinceStartup);
    if (s_->input.pointerDown()) {
        // A new press forgets the old one even when the UI takes it or the ray hits nothing.
        pressedObject_ = 0;
        if (!uiTookPress)
            if (auto hit = raycastAtScreenPoint(s_->input.pointerPosition()))
                pressedObject_ = hit->gameObject->id();
    }
    // Looked up again each frame, since the object may have gone since the press, which a stored
    // pointer would not show.
    GameObject* pressed = pressedObject_ ? objectById(pressedObject_) : nullptr;
    // An object switched off during a press loses it silently, without onPointerUp or
    // onPointerCancel.
    if (!pressed || !pressed->activeInHierarchy()) {
        pressedObject_ = 0;
        s_->input.setPointerFingerBusy(false);
        return;
    }
    // The frame of the press counts as a drag too, so a tap that starts and ends within one frame
    // gives onPointerDrag and then onPointerUp.
    if (s_->input.pointerDown() || s_->input.pointerHeld())
        s_->world.forEachLiveComponent(*pressed, [](Component& c) { c.onPointerDrag(); });
    if (s_->input.pointerUp()) {
        // Forgotten before the hooks run, so a scene change or cancel they cause finds no press to
        // cancel.
        pressedObject_ = 0;
        s_->world.forEachLiveComponent(*pressed, [](Component& c) { c.onPointerUp(); });
    }
    s_->input.setPointerFingerBusy(pressedObject_ != 0);
}

GameObject* Engine::objectById(uint64_t id) {
    return s_->world.objectById(id);
}

// Each live component writes into the same state object, in the world's object order.
PublishedState Engine::collectState() {
    PublishedState state;
    for (GameObject* o : s_->world.objects())
        s_->world.forEachLiveComponent(*o, [&](Component& c) { c.publishState(state); });
    return state;
}

}  // namespace engine
