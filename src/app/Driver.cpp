/*
 * Drives the game through a text protocol: a line of JSON comes in, is looked up by its "cmd" in
 * one table, and the method found there does the work and returns the JSON answer. A bad command
 * is thrown as BadCommand from wherever it is noticed, and respond turns it into an ok:false
 * answer. Input commands put events in the engine's queue, so a plain pointer, touch, wheel or
 * text command needs a later step before a frame can handle it, while press, drag and a key tap
 * run their own frames. Frames pass through frame(), which gives the runFrame hook a fixed time
 * step, and quit_ ends the serving loop.
 */
#include "app/Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "app/DriverArgs.h"
#include "app/Replay.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PublishedState.h"
#include "engine/Scenes.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "engine/UiElements.h"
#include "engine/UiSystem.h"
#include "shell/MatchLog.h"

namespace app {

using engine::Engine;
using engine::GameObject;
using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;
using Json = Driver::Json;

namespace {

// The most frames one step may ask for. Limits in seconds are this over 1000, so 10,000 s, which
// at 60 fps is 600,000 frames.
constexpr long long kMaxFrames = 10'000'000;

// Floats as their shortest decimal form, so 0.1f reads 0.1 rather than 0.10000000149: the
// fewest significant digits that read back as the same float. Printing and reading are
// correctly rounded in every C library, so every platform answers the same digits (the
// browser's standard library has no floating-point to_chars).
Json num(float v) {
    // JSON has no infinity or NaN, so these answer null. A NaN would also never equal its
    // read-back in the loop below.
    if (!std::isfinite(v)) return nullptr;
    char buf[32];
    // Nine significant digits are enough for any 32-bit float, so the loop ends with text that
    // reads back exactly. 0.1f stops at one digit, while a third needs eight: 0.33333334.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    // Read back as JSON reads it: every standard library parses that, whatever the locale.
    return Json::parse(std::string_view(buf)).get<double>();
}

// The optional "space" of a command with coordinates: "world" (the default) or "screen".
bool inScreenSpace(const DriverArgs& a) {
    // A missing "space" counts as "world" and passes. The second test lets through only the two
    // known words, so "pixels" is refused instead of being taken for world coordinates.
    bool screen = a.optString("space").value_or("world") == "screen";
    if (a.has("space") && !screen && a.string("space") != "world")
        throw BadCommand("field \"space\" must be \"world\" or \"screen\"");
    return screen;
}

// Its "x" and "y", in that space.
Vec2 pointOf(const DriverArgs& a) {
    // The bound keeps the narrowing to float harmless: even at 1e7 a float still tells whole units
    // apart.
    return {static_cast<float>(a.number("x", -1e7, 1e7)),
            static_cast<float>(a.number("y", -1e7, 1e7))};
}

// Takes its body by value, so the mark goes on this function's own copy. Called with nothing it
// answers a bare {"ok": true}.
Json ok(Json body = Json::object()) {
    body["ok"] = true;
    return body;
}

// Turns one published value into JSON by its stored type. Doubles go through float on purpose of
// the short form: a 0.1f widened to double would otherwise print as 0.10000000149. Digits beyond a
// float's precision are lost, so 16777217.0 answers 16777216.
Json stateValue(const engine::PublishedState::Value& v) {
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            // The choice is made at compile time, as x has a different type in each instance and a
            // branch meant for one type need not compile for another.
            if constexpr (std::is_same_v<T, double>)
                return num(static_cast<float>(x));
            else if constexpr (std::is_same_v<T, std::vector<int64_t>>)
                return Json(x);
            else if constexpr (std::is_same_v<T, std::vector<double>>) {
                // Built element by element so that each number gets the short form; Json(x) would
                // print the doubles in full.
                Json list = Json::array();
                for (double d : x) list.push_back(num(static_cast<float>(d)));
                return list;
            } else
                return x;
        },
        v);
}

}  // namespace

// Keeps a reference to the engine, which must outlive the driver. The frame rate is a divisor
// later on and is not checked here, so callers must pass a positive one.
Driver::Driver(Engine& engine, int fps, Hooks hooks)
    : engine_(engine), fps_(fps), hooks_(std::move(hooks)) {
    // Tests the member, since the parameter has been moved from. The default hook captures this,
    // so a driver must stay where it was built: a copy would go on calling through the first one.
    if (!hooks_.runFrame) hooks_.runFrame = [this](double dt) { engine_.frame(dt); };
}

// The quit flag is tested before reading, so nothing after a quit command is taken from the
// stream.
void Driver::serve(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        // Blank lines get no answer, so a caller pairing answers with lines must not count them.
        // The \r covers an empty line that ends in CRLF.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed each time because the other side may wait for this answer before it sends more;
        // left in a buffer, it would stall both.
        out << handle(line) << '\n' << std::flush;
    }
}

namespace {

// An error may quote what it was sent; a long input is quoted by its start only, cut at a
// character boundary.
std::string shortened(std::string error) {
    constexpr size_t kLongest = 240;
    if (error.size() <= kLongest) return error;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the byte
    // that starts it. With a three-byte character at 239 to 241, the cut goes from 240 to 239 and
    // the whole character is left out.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(error[cut]) & 0xC0) == 0x80) --cut;
    error.resize(cut);
    return error + "...";
}

// Where a look back at a record from number `since` starts: what is still kept of it.
template <class Record>
size_t keptFrom(const Record& record, long long since) {
    // Needs a since of zero or more, which the callers' range check gives. With 10 records dropped
    // of 30, since 5 starts at 10, since 20 at 20, and since 50 at 30, where the caller's loop
    // finds nothing to do.
    return std::clamp(static_cast<size_t>(since), record.dropped(), record.total());
}

// While the game plays in real time the page only looks at it: a command that would change
// it is refused. One without a proper "cmd" is left to dispatch to say what is wrong.
void refuseChanges(const Json& c) {
    // A list of what is allowed, so a command added to the dispatch table stays refused here until
    // it is named too. The spelling must match the table's.
    static constexpr std::string_view looking[] = {"scene",   "ui",        "state", "objects",
                                                   "prefs",   "prefs_get", "log",   "sounds",
                                                   "rumbles", "timescale"};
    if (!c.contains("cmd") || !c["cmd"].is_string()) return;
    const auto& name = c["cmd"].get_ref<const std::string&>();
    if (std::find(std::begin(looking), std::end(looking), name) == std::end(looking))
        throw BadCommand("\"" + name + "\" changes the game, which only looks while it plays");
}

}  // namespace

std::string Driver::handle(const std::string& line) {
    return respond(line, false);
}

std::string Driver::look(const std::string& line) {
    return respond(line, true);
}

// Parses with exceptions off, so malformed text comes back as a discarded value and is answered
// like other bad input. With lookOnly set, the refusal comes before dispatch and no handler runs.
std::string Driver::respond(const std::string& line, bool lookOnly) {
    Json answer;
    // A NUL would end the JSON early and run what stands before it.
    Json command = line.find('\0') == std::string::npos ? Json::parse(line, nullptr, false)
                                                        : Json(Json::value_t::discarded);
    if (line.find('\0') != std::string::npos) {
        answer = {{"ok", false}, {"error", "a line may not hold a NUL character"}};
    } else if (command.is_discarded()) {
        answer = {{"ok", false}, {"error", "malformed JSON"}};
    } else if (!command.is_object()) {
        answer = {{"ok", false}, {"error", "a command must be a JSON object"}};
    } else {
        try {
            if (lookOnly) refuseChanges(command);
            answer = dispatch(command);
        } catch (const BadCommand& e) {
            // A refused command answers with its own reason. Other exceptions, such as a JSON type
            // error, are marked "internal error" below, so the caller can tell the two apart.
            answer = {{"ok", false}, {"error", shortened(e.what())}};
        } catch (const std::exception& e) {
            answer = {{"ok", false},
                      {"error", shortened(std::string("internal error: ") + e.what())}};
        }
    }
    // No indent keeps the answer on one line, as the protocol needs. Invalid UTF-8 in a name or
    // log line is replaced instead of thrown on, which matters because this call stands outside
    // the try.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Driver::dispatch(const Json& c) {
    using Handler = Json (Driver::*)(const Json&);
    // A new command needs its method declared in the class and a row here. Names are compared
    // exactly and in order, so the first match wins.
    static const std::pair<const char*, Handler> table[] = {
        {"step", &Driver::cmdStep},
        {"until", &Driver::cmdUntil},
        {"scene", &Driver::cmdScene},
        {"load", &Driver::cmdLoad},
        {"press", &Driver::cmdPress},
        {"pointer", &Driver::cmdPointer},
        {"touch", &Driver::cmdTouch},
        {"drag", &Driver::cmdDrag},
        {"key", &Driver::cmdKey},
        {"type", &Driver::cmdType},
        {"wheel", &Driver::cmdWheel},
        {"objects", &Driver::cmdObjects},
        {"teleport", &Driver::cmdTeleport},
        {"ui", &Driver::cmdUi},
        {"state", &Driver::cmdState},
        {"prefs", &Driver::cmdPrefs},
        {"prefs_get", &Driver::cmdPrefsGet},
        {"prefs_set", &Driver::cmdPrefsSet},
        {"prefs_delete", &Driver::cmdPrefsDelete},
        {"log", &Driver::cmdLog},
        {"sounds", &Driver::cmdSounds},
        {"rumbles", &Driver::cmdRumbles},
        {"timescale", &Driver::cmdTimescale},
        {"screenshot", &Driver::cmdScreenshot},
        {"clock", &Driver::cmdClock},
        {"app", &Driver::cmdApp},
        {"ads", &Driver::cmdAds},
        {"replay", &Driver::cmdReplay},
        {"journal", &Driver::cmdJournal},
        {"online", &Driver::cmdOnline},
        {"quit", &Driver::cmdQuit},
    };
    std::string name = DriverArgs(c).string("cmd");
    for (const auto& [cmd, handler] : table)
        if (name == cmd) return (this->*handler)(c);
    throw BadCommand("unknown command \"" + name + "\"");
}

// A frame, and the frames the game asked to run ahead (a watched match skipping a turn).
void Driver::frame() {
    // The count is taken once, before the first frame runs, so frames asked for during the loop
    // wait for the next call. If 4 are taken ahead, 5 run, each with the same 1/fps time step.
    for (int n = 1 + engine_.clock().takeFramesAhead(6000); n > 0; --n) hooks_.runFrame(1.0 / fps_);
}

Json Driver::frameInfo() const {
    // Time is worked out from the frame count and not summed up, so rounding errors don't build
    // up: frame 90 at 60 fps is 1.5 s.
    return {{"frame", engine_.clock().frameCount},
            {"time", static_cast<double>(engine_.clock().frameCount) / fps_}};
}

Json Driver::stepFrames(long long frames) {
    // Asks about quitting before each frame, so a game that quits stops the run early and the
    // answer shows the frame it reached. Zero frames is allowed and just reports.
    for (long long i = 0; i < frames && !engine_.system().quitRequested(); ++i) frame();
    // Passes the game's own wish to quit on to the driver, which ends serve after this answer.
    if (engine_.system().quitRequested()) quit_ = true;
    return ok(frameInfo());
}

Vec2 Driver::toScreen(Vec2 p, bool screenSpace) const {
    if (screenSpace) return p;
    // World points are taken to lie at z = 0 and are seen through the main camera as it stands
    // now; if the camera moves later, the result is out of date.
    return engine::Camera::mainView().worldToScreen(Vec3{p, 0}, engine_.screenWidth(),
                                                    engine_.screenHeight());
}

Json Driver::cmdStep(const Json& c) {
    DriverArgs a(c);
    // Equal means both were given or neither was, and both cases are refused. Other commands with
    // two exclusive fields use the same test.
    if (a.has("frames") == a.has("seconds"))
        throw BadCommand("step takes either \"frames\" or \"seconds\"");
    // Seconds are rounded to the nearest whole frame: 0.51 s at 60 fps is 30.6, so 31 frames.
    long long frames = a.has("frames")
                           ? a.integer("frames", 0, kMaxFrames)
                           : std::llround(a.number("seconds", 0, kMaxFrames / 1000.0) * fps_);
    return stepFrames(frames);
}

Json Driver::cmdUntil(const Json& c) {
    DriverArgs a(c);
    std::string scene = a.string("scene");
    double timeout = a.number("timeout", 0, kMaxFrames / 1000.0);
    // Refused at once, since a misspelt name would otherwise run the game for the full timeout.
    if (!engine_.scenes().has(scene)) throw BadCommand("unknown scene \"" + scene + "\"");
    long long limit = std::llround(timeout * fps_);
    // The scene is checked before any frame runs, so one already active succeeds even with a
    // timeout of 0. A timeout of 2 s at 60 fps allows 120 calls of frame().
    for (long long i = 0; engine_.scenes().activeName() != scene; ++i) {
        if (i >= limit || engine_.system().quitRequested()) {
            // Built by hand and not thrown, so the failure can carry the frame and time reached.
            // The frames already run are not undone.
            Json fail = frameInfo();
            fail["ok"] = false;
            fail["error"] = "scene \"" + scene + "\" was not active within " +
                            engine::formatNumber(timeout) + " s";
            return fail;
        }
        frame();
    }
    return ok(frameInfo());
}

Json Driver::cmdScene(const Json&) {
    return ok(
        {{"scene", engine_.scenes().activeName()}, {"index", engine_.scenes().activeIndex()}});
}

// A match log (as the store keeps it, in base64) played again in its own scene.
Json Driver::cmdReplay(const Json& c) {
    std::optional<std::string> bytes = game::fromBase64(DriverArgs(c).string("log"));
    if (!bytes) throw BadCommand("\"log\" is not base64 text");
    // An empty string means the log was taken. This method steps no frames itself; the caller does
    // that with later commands.
    std::string error = watchLog(engine_, *bytes);
    if (!error.empty()) throw BadCommand(error);
    return ok();
}

Json Driver::cmdJournal(const Json&) {
    Json report = journalReport();
    // The report's own failure is thrown on, so it is shortened and answered like any other. Its
    // "ok" is dropped below because ok() sets one.
    if (!report["ok"]) throw BadCommand(report["error"].get<std::string>());
    report.erase("ok");
    return ok(report);
}

Json Driver::cmdLoad(const Json& c) {
    std::string scene = DriverArgs(c).string("scene");
    if (!engine_.scenes().has(scene)) throw BadCommand("unknown scene \"" + scene + "\"");
    // Runs no frame here; "until" can follow to wait for the scene to become active.
    engine_.scenes().load(scene);
    return ok();
}

Json Driver::cmdPress(const Json& c) {
    std::string name = DriverArgs(c).string("name");
    // A UI element wins over a world object of the same name; the world is searched only when the
    // UI has none.
    std::optional<Vec2> at = engine_.ui().centreOf(name);
    if (!at) {
        for (GameObject* o : engine_.world().objects()) {
            if (o->name != name) continue;
            // An object counts only if at least one of its colliders is enabled, and a namesake
            // without one is passed over for the next. The press lands on the object's own
            // position, not on the middle of the collider.
            bool hasCollider = false;
            for (auto* col : o->getComponents<engine::Collider>())
                hasCollider = hasCollider || col->isActiveAndEnabled();
            if (!hasCollider) continue;
            at = toScreen(o->transform().position().xy(), false);
            break;
        }
    }
    if (!at) throw BadCommand("no active UI element or collider is named \"" + name + "\"");
    // Down and up are queued with a frame between them, so the game meets the press and the
    // release in separate frames. The last step also picks up a quit that the press caused.
    engine_.input().queue({InputEvent::Kind::PointerDown, *at});
    frame();
    engine_.input().queue({InputEvent::Kind::PointerUp, *at});
    return stepFrames(1);
}

Json Driver::cmdPointer(const Json& c) {
    DriverArgs a(c);
    std::string action = a.oneOf("action", {"down", "move", "up"});
    bool screen = inScreenSpace(a);
    Vec2 p = pointOf(a);
    auto kind = action == "down"   ? InputEvent::Kind::PointerDown
                : action == "move" ? InputEvent::Kind::PointerMove
                                   : InputEvent::Kind::PointerUp;
    // A world point is converted now, with the camera as it is before the next frame, and not when
    // the event is handled.
    engine_.input().queue({kind, toScreen(p, screen)});
    return ok();
}

Json Driver::cmdTouch(const Json& c) {
    DriverArgs a(c);
    std::string action = a.oneOf("action", {"down", "move", "up"});
    bool screen = inScreenSpace(a);
    // The caller chooses the number, which travels with the event as touchId; separate numbers
    // keep two fingers apart, as a pinch needs.
    int64_t finger = a.integer("finger", 0, 1000);
    Vec2 p = pointOf(a);
    InputEvent e{action == "down"   ? InputEvent::Kind::TouchDown
                 : action == "move" ? InputEvent::Kind::TouchMove
                                    : InputEvent::Kind::TouchUp,
                 toScreen(p, screen)};
    e.touchId = finger;
    engine_.input().queue(std::move(e));
    return ok();
}

Json Driver::cmdDrag(const Json& c) {
    DriverArgs a(c);
    bool screen = inScreenSpace(a);
    // Both ends are converted before the first frame, so a camera that follows the drag does not
    // shift its path.
    Vec2 from = toScreen(a.vec2("from"), screen);
    Vec2 to = toScreen(a.vec2("to"), screen);
    double seconds = a.number("seconds", 0, 600);
    // At least one move is made, so a drag of 0 s still goes down, across and up. Half a second at
    // 60 fps makes 30 moves, and 32 calls of frame() with the press and the release.
    long long moves = std::max(1LL, std::llround(seconds * fps_));
    engine_.input().queue({InputEvent::Kind::PointerDown, from});
    frame();
    for (long long i = 1; i <= moves && !engine_.system().quitRequested(); ++i) {
        // Runs from 1/moves to exactly 1, so four moves go to 0.25, 0.5, 0.75 and 1 of the way and
        // the last one reaches the end before the release.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        engine_.input().queue({InputEvent::Kind::PointerMove, from + (to - from) * t});
        frame();
    }
    engine_.input().queue({InputEvent::Kind::PointerUp, to});
    return stepFrames(1);
}

Json Driver::cmdKey(const Json& c) {
    DriverArgs a(c);
    std::string name = a.string("key");
    engine::Key key = engine::keyFromName(name);
    if (key == engine::Key::Unknown) throw BadCommand("unknown key \"" + name + "\"");
    std::string action = a.oneOf("action", {"down", "up", "tap"});
    InputEvent down{InputEvent::Kind::KeyDown, {}, key};
    InputEvent up{InputEvent::Kind::KeyUp, {}, key};
    // A lone down or up is just queued, so a key can be held over as many steps as the caller
    // likes. A tap goes on below and runs a frame for each half.
    if (action == "down") engine_.input().queue(down);
    if (action == "up") engine_.input().queue(up);
    if (action != "tap") return ok();
    engine_.input().queue(down);
    frame();
    engine_.input().queue(up);
    return stepFrames(1);
}

Json Driver::cmdType(const Json& c) {
    InputEvent e{InputEvent::Kind::Text};
    // The whole string travels in one event, not as a key press for each character.
    e.text = DriverArgs(c).string("text");
    engine_.input().queue(std::move(e));
    return ok();
}

Json Driver::cmdWheel(const Json& c) {
    DriverArgs a(c);
    bool screen = inScreenSpace(a);
    auto notches = static_cast<float>(a.number("dy", -100, 100));
    // Over a point, as a mouse is: the pointer moves there first.
    if (a.has("x") || a.has("y")) {
        engine_.input().queue({InputEvent::Kind::PointerMove, toScreen(pointOf(a), screen)});
    }
    // For a wheel event the vector carries the scroll amount, here with no sideways part, and not
    // a point; that is why the position needs its own move event.
    engine_.input().queue({InputEvent::Kind::Wheel, {0, notches}});
    return ok();
}

Json Driver::cmdObjects(const Json& c) {
    DriverArgs a(c);
    if (a.has("tag") == a.has("name")) throw BadCommand("objects takes either \"tag\" or \"name\"");
    std::optional<std::string> tag = a.optString("tag"), name = a.optString("name");
    bool screen = inScreenSpace(a);
    Json list = Json::array();
    for (GameObject* o : engine_.world().objects(true)) {
        if ((tag && o->tag != *tag) || (name && o->name != *name)) continue;
        Vec3 p = o->transform().position();
        Json position = {num(p.x), num(p.y), num(p.z)};
        // The shape depends on the space: three numbers in the world, two on the screen. The
        // conversion passes false because the object's position is a world one to begin with.
        if (screen) {
            Vec2 at = toScreen({p.x, p.y}, false);
            position = {num(at.x), num(at.y)};
        }
        Json entry = {{"name", o->name},
                      {"tag", o->tag},
                      {"active", o->activeInHierarchy()},
                      {"position", position}};
        // The velocity is left out for an object without an enabled body, so its absence differs
        // from standing still. It stays in world units even when positions are asked for on
        // screen.
        if (auto* rb = o->getComponent<engine::Rigidbody>(); rb && rb->isActiveAndEnabled()) {
            Vec2 v = rb->velocity();
            entry["velocity"] = {num(v.x), num(v.y)};
        }
        list.push_back(std::move(entry));
    }
    return ok({{"objects", list}});
}

Json Driver::cmdTeleport(const Json& c) {
    DriverArgs a(c);
    std::string name = a.string("name");
    Vec3 position = a.vec3("position");
    std::optional<Vec2> velocity;
    // Read before the search and the move, so a malformed velocity is refused while the object is
    // still in place.
    if (a.has("velocity")) velocity = a.vec2("velocity");
    GameObject* target = nullptr;
    for (GameObject* o : engine_.world().objects(true))
        if (o->name == name) {
            // Names need not be unique; the first match in the world's order is moved.
            target = o;
            break;
        }
    if (!target) throw BadCommand("no object is named \"" + name + "\"");
    target->transform().setPosition(position);
    if (velocity) {
        auto* rb = target->getComponent<engine::Rigidbody>();
        if (!rb)
            throw BadCommand("\"" + name + "\" was moved but has no rigid body for a velocity");
        rb->setVelocity(*velocity);
    }
    return ok();
}

Json Driver::cmdUi(const Json& c) {
    std::optional<std::string> name = DriverArgs(c).optString("name");
    Json elements = Json::array();
    for (const auto& e : engine_.ui().elements(true)) {
        if (name && e.object->name != *name) continue;
        Json entry = {{"name", e.object->name},
                      {"active", e.visible},
                      {"rect", {num(e.rect.x), num(e.rect.y), num(e.rect.w), num(e.rect.h)}}};
        // The order decides whose text is shown: an input field's own content first, then the
        // element's own Text, then one found among its children.
        if (auto* field = e.object->getComponent<engine::InputField>()) {
            entry["text"] = field->text;
            entry["interactable"] = field->interactable;
        } else if (auto* text = e.object->getComponent<engine::Text>()) {
            entry["text"] = text->text;
        } else if (auto* label = e.object->getComponentInChildren<engine::Text>(true)) {
            entry["text"] = label->text;  // a button's caption
        }
        if (auto* image = e.object->getComponent<engine::Image>())
            entry["fill"] = num(image->fillAmount);
        if (auto* button = e.object->getComponent<engine::Button>())
            entry["interactable"] = button->interactable;
        // The touch rectangle is given only for elements that have an "interactable" entry, and
        // only when it is wider or taller than the drawn one.
        engine::Rect touch = engine::UiSystem::touchArea(e.rect);
        if (entry.contains("interactable") && (touch.w > e.rect.w || touch.h > e.rect.h))
            entry["touch"] = {num(touch.x), num(touch.y), num(touch.w), num(touch.h)};
        elements.push_back(std::move(entry));
    }
    return ok({{"elements", elements}});
}

Json Driver::cmdState(const Json&) {
    Json state = Json::object();
    // Held in a local so that the values looped over belong to an object that lives as long as the
    // loop.
    engine::PublishedState published = engine_.collectState();
    for (const auto& [key, value] : published.values()) state[key] = stateValue(value);
    return ok({{"state", state}});
}

Json Driver::cmdPrefs(const Json&) {
    Json values = Json::object();
    for (const auto& [key, value] : engine_.prefs().values()) {
        // The type is part of the answer, so the number 5 and the string "5" stay distinct.
        if (const auto* i = std::get_if<int32_t>(&value))
            values[key] = {{"int", *i}};
        else
            values[key] = {{"string", std::get<std::string>(value)}};
    }
    return ok({{"values", values}});
}

Json Driver::cmdPrefsGet(const Json& c) {
    std::string key = DriverArgs(c).string("key");
    const auto& values = engine_.prefs().values();
    auto it = values.find(key);
    // A missing key is a good answer with exists:false, not an error, so callers can tell it from
    // a command that failed.
    if (it == values.end()) return ok({{"exists", false}});
    Json answer = {{"exists", true}};
    if (const auto* i = std::get_if<int32_t>(&it->second))
        answer["int"] = *i;
    else
        answer["string"] = std::get<std::string>(it->second);
    return ok(answer);
}

Json Driver::cmdPrefsSet(const Json& c) {
    DriverArgs a(c);
    std::string key = a.string("key");
    if (a.has("int") == a.has("string"))
        throw BadCommand("prefs_set takes either \"int\" or \"string\"");
    engine::PrefsValue value;
    // The range is that of the stored 32-bit type, so a larger number is refused instead of
    // wrapping round.
    if (a.has("int"))
        value = static_cast<int32_t>(a.integer("int", INT32_MIN, INT32_MAX));
    else
        value = a.string("string");
    return saved(engine_.prefs().commit({{key, value}}, false));
}

Json Driver::cmdPrefsDelete(const Json& c) {
    // A key paired with nullopt in place of a value is what makes this commit a removal.
    return saved(engine_.prefs().commit({{DriverArgs(c).string("key"), std::nullopt}}, false));
}

// A write the store could not put on disk is no success: it holds for this run only, or
// (when the file changed it meanwhile) not at all.
Json Driver::saved(engine::SaveResult result) const {
    if (result == engine::SaveResult::Written) return ok();
    // Returned and not thrown, because the caller also needs keptForThisRun to know whether the
    // game now sees the new value.
    return {{"ok", false},
            {"error", engine_.prefs().lastError()},
            {"keptForThisRun", result == engine::SaveResult::Kept}};
}

Json Driver::cmdLog(const Json& c) {
    DriverArgs a(c);
    long long since = a.has("since") ? a.integer("since", 0, INT64_MAX / 2) : 0;
    const engine::LogBuffer& log = engine_.log();
    // Numbers count from the run's first line; the oldest may have gone from memory.
    size_t first = std::max(static_cast<size_t>(since), log.dropped());
    Json list = Json::array();
    for (size_t n = first; n < log.total(); ++n) {
        const engine::LogLine& line = log.lines()[n - log.dropped()];
        list.push_back({{"n", n},
                        {"kind", line.kind == engine::LogLine::Kind::Error ? "error" : "plain"},
                        {"text", line.text}});
    }
    Json answer = ok({{"lines", list}});
    // Tells the caller how many of the lines asked for are gone: since 40 with 100 dropped gives
    // 60. Without a loss the field is absent.
    if (static_cast<size_t>(since) < log.dropped())
        answer["dropped"] = log.dropped() - static_cast<size_t>(since);
    return answer;
}

Json Driver::cmdSounds(const Json& c) {
    DriverArgs a(c);
    long long since = a.has("since") ? a.integer("since", 0, INT64_MAX / 2) : 0;
    const engine::SoundPlays& all = engine_.soundPlays();
    Json plays = Json::array();
    // Here numbered() takes the run-wide number itself, so no shift is needed. A first "n" above
    // the "since" asked for shows that older plays are gone.
    for (size_t n = keptFrom(all, since); n < all.total(); ++n) {
        const engine::SoundPlay& p = all.numbered(n);
        plays.push_back({{"n", n},
                         {"clip", p.clip},
                         {"source", p.source},
                         {"oneShot", p.oneShot},
                         {"volume", num(p.volume)}});
    }
    return ok({{"plays", plays}});
}

Json Driver::cmdRumbles(const Json& c) {
    DriverArgs a(c);
    long long since = a.has("since") ? a.integer("since", 0, INT64_MAX / 2) : 0;
    const auto& all = engine_.system().rumbles();
    Json list = Json::array();
    // Numbered as the sounds are: to carry on without repeats, ask next time from the last "n"
    // plus one.
    for (size_t n = keptFrom(all, since); n < all.total(); ++n) {
        const engine::Rumble& r = all.numbered(n);
        list.push_back({{"n", n}, {"milliseconds", r.milliseconds}, {"strength", num(r.strength)}});
    }
    return ok({{"rumbles", list}});
}

Json Driver::cmdTimescale(const Json&) {
    return ok({{"timeScale", num(static_cast<float>(engine_.clock().timeScale))},
               {"volume", num(engine::AudioListener::volume())}});
}

Json Driver::cmdScreenshot(const Json& c) {
    std::string path = DriverArgs(c).string("path");
    if (path.empty()) throw BadCommand("field \"path\" must not be empty");
    // This hook has no default, unlike runFrame, and calling an empty std::function would throw.
    if (!hooks_.screenshot) throw BadCommand("screenshots are not available");
    std::string error;
    if (!hooks_.screenshot(path, error)) throw BadCommand("screenshot failed: " + error);
    return ok();
}

Json Driver::cmdClock(const Json& c) {
    DriverArgs a(c);
    if (a.has("unix") == a.has("real"))
        throw BadCommand("clock takes either \"unix\" (seconds since 1970) or \"real\": true");
    if (a.has("real")) {
        // "real": false is refused, as it names no time to use instead. Indexing a const JSON
        // object needs the key to exist, which the has() test above ensures.
        if (!c["real"].is_boolean() || !c["real"].get<bool>())
            throw BadCommand("field \"real\" must be true");
        engine_.system().fixClock(std::nullopt);
    } else {
        engine_.system().fixClock(a.integer("unix", 0, 253402300799));  // up to the year 9999
    }
    // Read back from the system after the change, so the answer is the time the game will now be
    // told.
    return ok({{"unix", engine_.system().utcNow()}});
}

Json Driver::cmdApp(const Json& c) {
    std::string event = DriverArgs(c).oneOf(
        "event", {"background", "foreground", "lowmemory", "focuslost", "focusgained"});
    using E = Engine::AppEvent;
    // The last arm takes whatever is left, which is "lowmemory" only because oneOf has limited the
    // names; a new name in that list needs its own arm here.
    engine_.appEvent(event == "background"    ? E::Background
                     : event == "foreground"  ? E::Foreground
                     : event == "focuslost"   ? E::FocusLost
                     : event == "focusgained" ? E::FocusGained
                                              : E::LowMemory);
    return ok({{"background", engine_.inBackground()}});
}

Json Driver::cmdQuit(const Json&) {
    // Sets the flag only: serve still writes this answer and stops before reading another line. A
    // caller that uses handle directly must look at quitRequested().
    quit_ = true;
    return ok();
}

}  // namespace app
