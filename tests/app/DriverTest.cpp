/*
 * Tests app::Driver, which takes one JSON command per line and answers each with one JSON object.
 * The fixture builds an engine with a fixed seed, loads the first test scene and runs one frame,
 * so its tests begin in "Arena" at frame 1. Most of them send a command and then read its effect
 * through another command, as an outside program would. Refused lines run through one
 * parameterised test that compares the engine before and after. The tests on the store file and on
 * determinism build engines of their own, because they need other options or several runs.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "support/TempDir.h"
#include "support/TestScenes.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

Engine::Options seeded(uint32_t seed) {
    Engine::Options o;
    o.seed = seed;
    return o;
}

class DriverTest : public ::testing::Test {
  protected:
    // Declared before the driver, which is built on it and must be destroyed first.
    Engine engine{seeded(7)};
    // 60 is the number of frames in a second of game time.
    app::Driver driver{engine, 60};

    void SetUp() override {
        testing_support::registerTestScenes(engine.scenes());
        engine.scenes().load(0);
        send(R"({"cmd":"step","frames":1})");
    }

    // The parse throws on anything that is not JSON, so each command sent this way also checks the
    // form of its answer.
    Json send(const std::string& line) { return Json::parse(driver.handle(line)); }
    Json object(const std::string& name) {
        // The name is pasted in without escaping, so it must hold no quotes or backslashes.
        Json answer = send(R"({"cmd":"objects","name":")" + name + "\"}");
        // Gives the first match, or a null value when nothing has that name.
        return answer["objects"].empty() ? Json() : answer["objects"][0];
    }
};

TEST_F(DriverTest, StepsByFramesOrSeconds) {
    // The fixture has run 1 frame, so 59 more make 60, or 1.0 s. The half second below adds 30
    // frames, giving 90 and 1.5 s.
    EXPECT_EQ(send(R"({"cmd":"step","frames":59})"),
              Json::parse(R"({"ok":true,"frame":60,"time":1.0})"));
    Json answer = send(R"({"cmd":"step","seconds":0.5})");
    EXPECT_EQ(answer["frame"], 90);
    EXPECT_DOUBLE_EQ(answer["time"].get<double>(), 1.5);
}

TEST_F(DriverTest, LoadsAndWaitsForScenes) {
    EXPECT_EQ(send(R"({"cmd":"scene"})"), Json::parse(R"({"ok":true,"scene":"Arena","index":0})"));
    EXPECT_TRUE(send(R"({"cmd":"load","scene":"Second"})")["ok"]);
    Json until = send(R"({"cmd":"until","scene":"Second","timeout":1})");
    EXPECT_TRUE(until["ok"]);
    // The scene asked for became active within a single frame, from 1 to 2.
    EXPECT_EQ(until["frame"], 2);
    // Nothing has asked for Arena again, so this wait must run out, and its error names the limit
    // it was given.
    Json late = send(R"({"cmd":"until","scene":"Arena","timeout":0.5})");
    EXPECT_FALSE(late["ok"]);
    EXPECT_NE(late["error"].get<std::string>().find("not active within 0.5 s"), std::string::npos);
}

TEST_F(DriverTest, ListsAndTeleportsObjects) {
    Json ball = object("Ball");
    EXPECT_EQ(ball["tag"], "ball");
    EXPECT_EQ(ball["position"], Json::parse("[0,0,-0.5]"));
    EXPECT_EQ(ball["velocity"], Json::parse("[0,0]"));
    // An object without a velocity leaves the field out instead of reporting zero.
    EXPECT_FALSE(object("Main Camera").contains("velocity"));
    EXPECT_EQ(send(R"({"cmd":"objects","tag":"Player"})")["objects"].size(), 1u);

    EXPECT_TRUE(
        send(R"({"cmd":"teleport","name":"Ball","position":[5,-2,-0.5],"velocity":[3,0]})")["ok"]);
    // The new position can be read before any frame has run.
    EXPECT_EQ(object("Ball")["position"], Json::parse("[5,-2,-0.5]"));
    send(R"({"cmd":"step","frames":30})");
    // At 3 units a second, 30 frames would carry the ball 1.5 units, from 5 to 6.5, with nothing
    // slowing it. The limit of 6.0 leaves room for some loss of speed.
    EXPECT_GT(object("Ball")["position"][0].get<double>(), 6.0);
}

TEST_F(DriverTest, PressAndDragGoThroughThePointerPath) {
    EXPECT_TRUE(send(R"({"cmd":"press","name":"Unit"})")["ok"]);
    Json state = send(R"({"cmd":"state"})")["state"];
    // A press counts as one drag call and one release on the unit; the drag test below adds to
    // these running totals.
    EXPECT_EQ(state["drags"], 1);
    EXPECT_EQ(state["ups"], 1);

    EXPECT_TRUE(send(R"({"cmd":"drag","from":[-4,0],"to":[-8,2],"seconds":0.5})")["ok"]);
    state = send(R"({"cmd":"state"})")["state"];
    EXPECT_EQ(state["drags"], 1 + 31);  // the press frame and 30 moves
    EXPECT_EQ(state["ups"], 2);

    // Screen space: the unit at (-4, 0) sits left of the 1920x1080 screen's centre.
    float unitsPerPixel = 20.0f / 1080.0f;
    // The view is 20 units high on 1080 pixels, so 4 units are 216 pixels and x is 960 - 216 =
    // 744. The y of 540 is the middle of the screen.
    float x = 960 - 4 / unitsPerPixel;
    send(R"({"cmd":"pointer","action":"down","space":"screen","x":)" + std::to_string(x) +
         R"(,"y":540})");
    // Frames are stepped between down and up, so that the game sees the pointer held before it is
    // let go.
    send(R"({"cmd":"step","frames":2})");
    send(R"({"cmd":"pointer","action":"up","x":0,"y":0})");
    send(R"({"cmd":"step","frames":1})");
    EXPECT_EQ(send(R"({"cmd":"state"})")["state"]["ups"], 3);
}

TEST_F(DriverTest, KeysReachTheGame) {
    EXPECT_TRUE(send(R"({"cmd":"key","key":"p","action":"tap"})")["ok"]);
    Json lines = send(R"({"cmd":"log","since":0})")["lines"];
    // No step is sent after the tap, so the command itself has to run the frame in which the game
    // reads the key.
    EXPECT_EQ(lines.back()["text"], "P pressed");
}

TEST_F(DriverTest, ALongRunKeepsTheNewestLinesNumberedFromTheFirst) {
    size_t cap = engine::LogBuffer::capacity;
    for (size_t i = 0; i < cap + 500; ++i) engine::Debug::log("line " + std::to_string(i));
    EXPECT_EQ(engine.log().lines().size(), cap);
    Json all = send(R"({"cmd":"log","since":0})");
    EXPECT_EQ(all["lines"].size(), cap);
    EXPECT_EQ(all["dropped"], 501);  // the scene's own line and the first 500 of these
    // The scene's line has number 0, so "line i" has number i + 1 and the last one, i = cap + 499,
    // has cap + 500. That makes cap + 501 lines in all, of which 501 no longer fit.
    EXPECT_EQ(all["lines"].back()["n"], cap + 500);
    EXPECT_EQ(all["lines"].back()["text"], "line " + std::to_string(cap + 499));
    // since is inclusive: cap + 499 and cap + 500 are the two lines returned. Both are still held,
    // so the answer has no "dropped" field.
    Json recent = send(Json{{"cmd", "log"}, {"since", cap + 499}}.dump());
    ASSERT_EQ(recent["lines"].size(), 2u);
    EXPECT_FALSE(recent.contains("dropped"));
}

TEST_F(DriverTest, ReadsAndWritesTheStore) {
    // A missing key is a normal answer with ok true, not an error.
    EXPECT_EQ(send(R"({"cmd":"prefs_get","key":"coins"})"),
              Json::parse(R"({"ok":true,"exists":false})"));
    // The smallest 32-bit integer, and next a string with quotes and a letter outside ASCII:
    // values that a narrow conversion or missing escaping would spoil.
    send(R"({"cmd":"prefs_set","key":"coins","int":-2147483648})");
    send(R"({"cmd":"prefs_set","key":"PlayerName","string":"Zoë \"Z\""})");
    EXPECT_EQ(send(R"({"cmd":"prefs_get","key":"coins"})")["int"], INT32_MIN);
    EXPECT_EQ(send(R"({"cmd":"prefs"})")["values"],
              Json::parse(R"({"PlayerName":{"string":"Zoë \"Z\""},"coins":{"int":-2147483648}})"));
    send(R"({"cmd":"prefs_delete","key":"coins"})");
    EXPECT_FALSE(send(R"({"cmd":"prefs_get","key":"coins"})")["exists"]);
}

TEST_F(DriverTest, ShowsLogStateAndTimeScale) {
    Json lines = send(R"({"cmd":"log","since":0})")["lines"];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "plain");
    EXPECT_EQ(lines[0]["n"], 0);
    // The one line has number 0, so asking from 1 on gives an empty list, which is still a valid
    // answer.
    EXPECT_TRUE(send(R"({"cmd":"log","since":1})")["lines"].empty());
    Json state = send(R"({"cmd":"state"})")["state"];
    EXPECT_EQ(state["lights"], Json::parse("[1,0,2]"));
    EXPECT_TRUE(state["shootTime"].is_number_float());
    // Set through the engine's own static call and read back through the driver, so the two must
    // share one value.
    Time::setTimeScale(0);
    EXPECT_EQ(send(R"({"cmd":"timescale"})"),
              Json::parse(R"({"ok":true,"timeScale":0,"volume":1})"));
}

TEST_F(DriverTest, ListsTheInterfaceAndPressesItsButtonsByName) {
    Json elements = send(R"({"cmd":"ui"})")["elements"];
    ASSERT_EQ(elements.size(), 3u);  // the canvas, the button and its label
    Json pause = send(R"({"cmd":"ui","name":"PauseButton"})")["elements"][0];
    EXPECT_EQ(pause["text"], "Pause");
    EXPECT_EQ(pause["interactable"], true);
    EXPECT_EQ(pause["fill"], 1);
    // Top right of 1920x1080, at the scale the density asks for (48 dp to 110 reference pixels).
    float k = RectTransform::canvasScale();
    // The button is 160 reference pixels wide and ends 20 from the right edge, hence 180 from the
    // edge to its left side, all scaled by k.
    EXPECT_NEAR(pause["rect"][0].get<float>(), 1920 - 180 * k, 0.01f);
    EXPECT_NEAR(pause["rect"][1].get<float>(), 20 * k, 0.01f);
    EXPECT_NEAR(pause["rect"][2].get<float>(), 160 * k, 0.01f);
    // Drawn under 48 dp high, it takes presses as far as half a gap above and below.
    EXPECT_NEAR(pause["touch"][3].get<float>(), (80 + 24) * k, 0.01f);
    EXPECT_TRUE(send(R"({"cmd":"press","name":"PauseButton"})")["ok"]);
    // One press by name must count as one click, with neither a missing nor a doubled event.
    EXPECT_EQ(send(R"({"cmd":"state"})")["state"]["pauseClicks"], 1);
    EXPECT_EQ(send(R"({"cmd":"sounds","since":0})"), Json::parse(R"({"ok":true,"plays":[]})"));
}

TEST_F(DriverTest, ScreenshotsNeedThePresentationLayer) {
    Json shot = send(R"({"cmd":"screenshot","path":"unused.png"})");
    // The driver here has only an engine behind it, so the command is refused with a reason.
    EXPECT_FALSE(shot["ok"]);
    EXPECT_NE(shot["error"].get<std::string>().find("not available"), std::string::npos);
}

TEST_F(DriverTest, QuitEndsServing) {
    // Both lines are ready in the stream, but the output must hold one answer: the line after quit
    // is not served.
    std::istringstream in("{\"cmd\":\"quit\"}\n{\"cmd\":\"scene\"}\n");
    std::ostringstream out;
    driver.serve(in, out);
    EXPECT_EQ(out.str(), "{\"ok\":true}\n");
    EXPECT_TRUE(driver.quitRequested());
}

// reason is a piece of the expected error text, not the whole of it, so the wording around it may
// change.
struct BadLine {
    const char* line;
    const char* reason;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.line;
}

class BadDriverInput : public DriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadDriverInput, GetsAReasonChangesNothingAndTheNextLineIsServed) {
    // Taken before the bad line is sent. Reading them runs no frame and writes no log line, so any
    // difference later comes from the bad line itself.
    Json ballBefore = object("Ball");
    auto frameBefore = engine.clock().frameCount;
    size_t logBefore = engine.log().lines().size();

    Json answer = send(GetParam().line);
    EXPECT_EQ(answer["ok"], false);
    ASSERT_TRUE(answer["error"].is_string());
    EXPECT_NE(answer["error"].get<std::string>().find(GetParam().reason), std::string::npos)
        << answer["error"];

    EXPECT_EQ(engine.clock().frameCount, frameBefore);
    // The fixture starts with an empty store, so a refused prefs_set must leave it empty, not
    // merely unchanged in one key.
    EXPECT_TRUE(engine.prefs().values().empty());
    EXPECT_EQ(object("Ball"), ballBefore);
    EXPECT_EQ(engine.log().lines().size(), logBefore);
    EXPECT_EQ(engine.scenes().activeName(), "Arena");
    // A refused load must not leave a scene waiting to be switched to on the next frame.
    EXPECT_FALSE(engine.scenes().hasPending());
    EXPECT_TRUE(send(R"({"cmd":"scene"})")["ok"]);
}

// Lines range from broken JSON to well-formed commands with a missing, mistyped or out-of-range
// field. 1e39 is valid JSON but beyond what a float can hold, and 2147483648 and -2147483649 lie
// one past either end of a 32-bit integer. The cases have no names, so GoogleTest numbers them by
// position, and a line inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadDriverInput,
    ::testing::Values(
        BadLine{"this is not json", "malformed JSON"},
        BadLine{R"({"cmd":"step","frames":)", "malformed JSON"},
        BadLine{"[1,2,3]", "must be a JSON object"}, BadLine{"{}", "missing field \"cmd\""},
        BadLine{R"({"cmd":5})", "field \"cmd\" must be a string"},
        BadLine{R"({"cmd":"fly"})", "unknown command \"fly\""},
        BadLine{R"({"cmd":"step"})", "either \"frames\" or \"seconds\""},
        BadLine{R"({"cmd":"step","frames":"ten"})", "must be a whole number"},
        BadLine{R"({"cmd":"step","frames":2.5})", "must be a whole number"},
        BadLine{R"({"cmd":"step","frames":-1})", "must be from 0"},
        BadLine{R"({"cmd":"step","seconds":"1"})", "must be a number"},
        BadLine{R"({"cmd":"until","scene":"Nowhere","timeout":1})", "unknown scene"},
        BadLine{R"({"cmd":"load","scene":"Nowhere"})", "unknown scene \"Nowhere\""},
        BadLine{R"({"cmd":"load"})", "missing field \"scene\""},
        BadLine{R"({"cmd":"press","name":"Nobody"})", "named \"Nobody\""},
        BadLine{R"({"cmd":"press","name":"Referee"})", "named \"Referee\""},
        BadLine{R"({"cmd":"pointer","action":"hover","x":0,"y":0})", "must be one of"},
        BadLine{R"({"cmd":"pointer","action":"down","x":0})", "missing field \"y\""},
        BadLine{R"({"cmd":"pointer","action":"down","x":0,"y":0,"space":"sky"})", "\"space\""},
        BadLine{R"({"cmd":"drag","from":[0],"to":[1,1],"seconds":1})", "list of 2 numbers"},
        BadLine{R"({"cmd":"drag","from":[0,0],"to":[1,"a"],"seconds":1})", "list of 2 numbers"},
        BadLine{R"({"cmd":"key","key":"warp","action":"tap"})", "unknown key"},
        BadLine{R"({"cmd":"key","key":"p","action":"smash"})", "must be one of"},
        BadLine{R"({"cmd":"type","text":5})", "must be a string"},
        BadLine{R"({"cmd":"objects"})", "either \"tag\" or \"name\""},
        BadLine{R"({"cmd":"teleport","name":"Ball","position":[1,2]})", "list of 3 numbers"},
        BadLine{R"({"cmd":"teleport","name":"Ghost","position":[1,2,3]})", "no object"},
        BadLine{R"({"cmd":"teleport","name":"Ball","position":[1,2,3],"velocity":"fast"})",
                "list of 2"},
        BadLine{R"({"cmd":"teleport","name":"Ball","position":[1e39,2,3]})", "from -1e7 to 1e7"},
        BadLine{R"({"cmd":"drag","from":[0,0],"to":[-1e39,1],"seconds":1})", "from -1e7 to 1e7"},
        BadLine{R"({"cmd":"prefs_set","key":"k","int":2147483648})",
                "must be from -2147483648 to 2147483647"},
        BadLine{R"({"cmd":"prefs_set","key":"k","int":-2147483649})", "must be from"},
        BadLine{R"({"cmd":"prefs_set","key":"k","int":1.5})", "must be a whole number"},
        BadLine{R"({"cmd":"prefs_set","key":"k"})", "either \"int\" or \"string\""},
        BadLine{R"({"cmd":"prefs_set","key":"k","int":1,"string":"s"})",
                "either \"int\" or \"string\""},
        BadLine{R"({"cmd":"prefs_get"})", "missing field \"key\""},
        BadLine{R"({"cmd":"log","since":-3})", "must be from 0"},
        BadLine{R"({"cmd":"screenshot"})", "missing field \"path\""}));

TEST_F(DriverTest, ALineWithANulIsRefusedWholeAndALongInputIsQuotedByItsStart) {
    // The part before the NUL is a complete, valid command. Reading the line as a C string would
    // stop there and store k, which the hasKey() check rules out.
    std::string nul = std::string(R"({"cmd":"prefs_set","key":"k","int":1})") + '\0' + "garbage";
    Json answer = Json::parse(driver.handle(nul));
    EXPECT_FALSE(answer["ok"]);
    EXPECT_NE(answer["error"].get<std::string>().find("NUL"), std::string::npos);
    EXPECT_FALSE(engine.prefs().hasKey("k"));

    std::string huge(5'000'000, 'x');
    std::string reply = driver.handle(R"({"cmd":")" + huge + R"("})");
    // The command name has five million characters, so the answer may quote only its beginning.
    EXPECT_LT(reply.size(), 400u);
    answer = Json::parse(reply);
    EXPECT_FALSE(answer["ok"]);
    EXPECT_TRUE(answer["error"].get<std::string>().starts_with("unknown command \"xxx"));
    // Cut at a character, never inside one.
    std::string wide;
    // Each é takes two bytes in UTF-8, so a cut by byte count could split one and leave text that
    // is not valid UTF-8. The whole letter before the dots shows that it did not.
    for (int i = 0; i < 300; ++i) wide += "\u00e9";  // é
    answer = Json::parse(driver.handle(R"({"cmd":")" + wide + R"("})"));
    EXPECT_NE(answer["error"].get<std::string>().find("é..."), std::string::npos);
}

TEST(DriverStore, AWriteTheStoreCouldNotMakeIsAnswerNotOk) {
    testing_support::TempDir temp{"tf-driver-store"};
    Engine::Options o = seeded(3);
    o.prefsPath = (temp / "prefs.sqlite").string();
    // A short wait for the lock, so that each refused write gives up soon instead of holding up
    // the test.
    o.prefsBusyTimeoutMs = 50;
    Engine engine(o);
    app::Driver driver(engine, 60);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(o.prefsPath.c_str(), &other), SQLITE_OK);
    // A second connection takes SQLite's write lock and keeps it without changing anything. The
    // engine has already opened the file by then, so its writes are what fail, not the opening.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    Json answer = Json::parse(driver.handle(R"({"cmd":"prefs_set","key":"coins","int":5})"));
    EXPECT_FALSE(answer["ok"]);
    EXPECT_NE(answer["error"].get<std::string>().find("locked"), std::string::npos);
    EXPECT_FALSE(Json::parse(driver.handle(R"({"cmd":"prefs_delete","key":"coins"})"))["ok"]);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the other connection has let go, the same driver can write again: a failed write does
    // not shut the store down.
    EXPECT_TRUE(Json::parse(driver.handle(R"({"cmd":"prefs_set","key":"coins","int":6})"))["ok"]);
}

TEST(DriverStore, AStoreThatIsNotOnDiskAnswersEveryWriteAsKeptForThisRunOnly) {
    testing_support::TempDir temp{"tf-driver-nodisk"};
    Engine::Options o = seeded(3);
    o.prefsPath = (temp / "prefs.sqlite").string();
    // SQLite cannot open a folder as a database, so the engine has to run without a store file.
    std::filesystem::create_directories(o.prefsPath);  // a folder where the file should be
    Engine engine(o);
    app::Driver driver(engine, 60);
    Json answer = Json::parse(driver.handle(R"({"cmd":"prefs_set","key":"coins","int":5})"));
    EXPECT_FALSE(answer["ok"]);
    // The write is reported as not ok because it will not last, yet the value is kept in memory
    // and the read below still finds 5.
    EXPECT_TRUE(answer["keptForThisRun"]);
    EXPECT_EQ(Json::parse(driver.handle(R"({"cmd":"prefs_get","key":"coins"})"))["int"], 5);
}

// Builds a new engine and driver for each call, so that nothing carries over between runs, and
// joins the answers into one string that can be compared byte for byte.
std::string runScript(uint32_t seed, const std::vector<std::string>& lines) {
    Engine engine(seeded(seed));
    testing_support::registerTestScenes(engine.scenes());
    engine.scenes().load(0);
    app::Driver driver(engine, 60);
    std::string out;
    for (const auto& l : lines) out += driver.handle(l) + "\n";
    return out;
}

TEST(DriverDeterminism, SameSeedAndCommandsGiveTheSameBytes) {
    // Covers movement, input, object lists, the log and the store, and ends with a line that is
    // not JSON so that the error text is compared too.
    std::vector<std::string> script = {
        R"({"cmd":"step","frames":3})",
        R"({"cmd":"state"})",
        R"({"cmd":"teleport","name":"Unit","position":[-2,0,-0.5],"velocity":[8,0.3]})",
        R"({"cmd":"drag","from":[-2,0],"to":[-5,1],"seconds":0.3})",
        R"({"cmd":"step","seconds":2.5})",
        R"({"cmd":"objects","tag":"ball"})",
        R"({"cmd":"objects","tag":"Player"})",
        R"({"cmd":"log","since":0})",
        R"({"cmd":"prefs"})",
        R"(not json)",
    };
    std::string first = runScript(42, script);
    EXPECT_EQ(first, runScript(42, script));
    EXPECT_NE(first, runScript(43, script));  // the seed does reach the game
}

}  // namespace
