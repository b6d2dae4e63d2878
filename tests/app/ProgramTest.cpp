/*
 * Tests the command-line parser in-process, then runs the built game and testbed as child
 * processes and judges them by exit code, output and the files they leave. Most process tests go
 * through run(), which starts a shell with JSON commands on standard input and returns once the
 * program has ended. The files in, out and err in the test's temporary folder are overwritten by
 * each run, while prefs.sqlite stays, so a second run in the same test sees what the first one
 * saved. The cache test also uses ChildDriver, because it has to look at the disk between two
 * answers.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "content/art/Art.h"
#include "content/sound/Sounds.h"
#include "support/ChildDriver.h"
#include "support/Emulator.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct ParseCase {
    std::vector<std::string> args;
    std::string errorFragment;  // empty: parses
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. A failing case then shows its arguments.
void PrintTo(const ParseCase& c, std::ostream* os) {
    for (const auto& a : c.args) *os << a << ' ';
}

class CommandLineParsing : public ::testing::TestWithParam<ParseCase> {};

// An empty fragment needs its own branch: find("") succeeds at position 0 of any string, so the
// search alone would accept a line that should have parsed but gave an error.
TEST_P(CommandLineParsing, AcceptsTheDocumentedOptionsOnly) {
    app::ParseResult r = app::parseCommandLine(GetParam().args);
    if (GetParam().errorFragment.empty())
        EXPECT_EQ(r.error, "");
    else
        EXPECT_NE(r.error.find(GetParam().errorFragment), std::string::npos) << r.error;
}

// The refused values probe the limits: three or five insets instead of four, a negative one, one
// of 5000, and a density of 59 where 60 is the lowest allowed.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineParsing,
    ::testing::Values(
        ParseCase{{}, ""},
        ParseCase{{"--headless", "--size", "2400x1080", "--seed", "9", "--fps", "30"}, ""},
        ParseCase{{"--drive", "--window", "--prefs", "/tmp/p.sqlite", "--scene", "Game-c#"}, ""},
        ParseCase{{"--verbose", "--offline", "--dev"}, ""},
        ParseCase{{"--insets", "120,0,60,40"}, ""},
        ParseCase{{"--insets", "120,0,60"}, "--insets takes LEFT,TOP,RIGHT,BOTTOM"},
        ParseCase{{"--insets", "1,2,3,4,5"}, "--insets takes"},
        ParseCase{{"--insets", "-1,0,0,0"}, "--insets takes"},
        ParseCase{{"--insets", "0,0,0,5000"}, "--insets takes"},
        ParseCase{{"--size", "big"}, "--size takes WIDTHxHEIGHT"},
        ParseCase{{"--size", "10x10"}, "--size takes"}, ParseCase{{"--seed", "-1"}, "--seed takes"},
        ParseCase{{"--fps", "0"}, "--fps takes"}, ParseCase{{"--fps"}, "--fps needs a value"},
        ParseCase{{"--dpi", "420"}, ""}, ParseCase{{"--dpi", "59"}, "--dpi takes"},
        ParseCase{{"--dpi", "hdpi"}, "--dpi takes a whole number from 60 to 1000"},
        ParseCase{{"--turbo"}, "unknown option \"--turbo\""}));

TEST(CommandLine, InsetsAreReadLeftTopRightBottom) {
    auto o = app::parseCommandLine({"--insets", "120,0,60,40"}).options;
    EXPECT_EQ(o.insets, (std::array<int, 4>{120, 0, 60, 40}));
}

TEST(CommandLine, TheDpiOverridesTheDensityThePlatformOrTheSizeWouldGive) {
    // Without the option dpi tests as false, which no accepted value can do because the smallest
    // is 60.
    EXPECT_FALSE(app::parseCommandLine({}).options.dpi);
    EXPECT_EQ(app::parseCommandLine({"--dpi", "240"}).options.dpi, 240);
}

// The last two lines are the pair that matters: --drive alone turns the window off, and adding
// --window brings it back.
TEST(CommandLine, DriveIsHeadlessUnlessAWindowIsAskedFor) {
    EXPECT_TRUE(app::parseCommandLine({}).options.usesWindow());
    EXPECT_FALSE(app::parseCommandLine({"--headless"}).options.usesWindow());
    EXPECT_FALSE(app::parseCommandLine({"--drive"}).options.usesWindow());
    EXPECT_TRUE(app::parseCommandLine({"--drive", "--window"}).options.usesWindow());
}

// Runs a program with the given standard input, capturing what it prints.
struct Outcome {
    int exitCode;
    std::string out, err;
};

class Program : public ::testing::Test {
  protected:
    // Must be declared before dir, which is initialised from it; members are built in the order of
    // declaration.
    testing_support::TempDir temp{"tf-program"};
    fs::path dir = temp.path();

    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A program of this build on a shell's command line, under the emulator where there is one.
    static std::string program(const std::string& path) {
        // The emulator prefix stays outside the quotes so that the shell can split it into words;
        // the path is quoted and must hold no single quote itself.
        return testing_support::emulatorCommand() + "'" + path + "'";
    }
    // "env" is a system tool and is used as it stands, without the emulator. Callers that need it
    // put program(...) inside args, so the changed environment reaches the emulator and the
    // program alike.
    Outcome run(const std::string& exe, const std::string& args, const std::string& input = "") {
        // The temporary stream closes at the end of this statement, so the input is on disk before
        // the shell opens it. Empty input gives the program an immediate end of file.
        std::ofstream(dir / "in") << input;
        std::string cmd = (exe == "env" ? exe : program(exe)) + " " + args + " < '" +
                          (dir / "in").string() + "' > '" + (dir / "out").string() + "' 2> '" +
                          (dir / "err").string() + "'";
        // std::system waits for the shell, so both output files are complete when they are read.
        // The exit code has to be taken out of the wait status: a status of 512 means exit code 2.
        int status = std::system(cmd.c_str());
        return {WEXITSTATUS(status), read(dir / "out"), read(dir / "err")};
    }
    std::string prefs() const { return "--prefs '" + (dir / "prefs.sqlite").string() + "'"; }
    // Element i answers command i. Json::parse throws on a line that is not JSON, so stray text on
    // standard output fails the test.
    static std::vector<Json> answers(const std::string& out) {
        std::vector<Json> list;
        std::istringstream lines(out);
        for (std::string l; std::getline(lines, l);) list.push_back(Json::parse(l));
        return list;
    }
};

TEST_F(Program, TheGameStartsAtTheLoadingScreenAndReachesTheMenu) {
    // There is no quit command here: the end of the input must also end the program with code 0.
    Outcome r = run(TF_EXECUTABLE, "--drive " + prefs(),
                    "{\"cmd\":\"scene\"}\n"
                    "{\"cmd\":\"step\",\"frames\":1}\n"
                    "{\"cmd\":\"scene\"}\n"
                    "{\"cmd\":\"until\",\"scene\":\"Menu-c#\",\"timeout\":10}\n"
                    "{\"cmd\":\"scene\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto a = answers(r.out);
    ASSERT_EQ(a.size(), 5u);
    // This is the second scene query, made after one frame.
    EXPECT_EQ(a[2]["scene"], "Loading");
    EXPECT_EQ(a[2]["index"], 0);
    EXPECT_TRUE(a[3]["ok"]);
    EXPECT_EQ(a[4]["index"], 1);
}

TEST_F(Program, BadOptionsOrSceneNamesExit2WithAReason) {
    Outcome bad = run(TF_TESTBED, "--drive --bogus");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("unknown option \"--bogus\""), std::string::npos);
    Outcome scene = run(TF_TESTBED, "--drive --scene Nowhere " + prefs());
    EXPECT_EQ(scene.exitCode, 2);
    EXPECT_NE(scene.err.find("no scene named \"Nowhere\""), std::string::npos);
}

// The variables are removed so that a desktop running the tests lends no display. If the program
// never ended, timeout would stop it after 60 seconds and return 124, which fails the check for 1.
TEST_F(Program, AWindowWithNoDisplaySaysSoAndEnds) {
    // No display: SDL would draw off screen, a window nobody sees, and never end.
    Outcome r = run("env", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 " +
                               program(TF_TESTBED) + " " + prefs());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot open a window: there is no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos);
}

TEST_F(Program, AMissingFontIsOneClearLineAndExitCode2) {
    Outcome r =
        run("env", "TF_ASSET_DIR=/nonexistent " + program(TF_TESTBED) + " --drive " + prefs());
    EXPECT_EQ(r.exitCode, 2);
    // The whole of standard error is compared, so one more line of output would fail as well.
    EXPECT_EQ(r.err,
              "tablefootball: the font file /nonexistent/fonts/DejaVuSans.ttf is missing from the "
              "game's assets; build the game again (the build copies it from the "
              "fonts-dejavu-core package)\n");
}

TEST_F(Program, TheFontsComeFromTheGamesOwnAssetsFolder) {
    // The program moved elsewhere with its assets folder draws its text; without the folder
    // it says so, whatever fonts the system has.
    fs::path game = dir / "game";
    fs::create_directories(game / "assets");
    fs::copy(fs::path(TF_EXECUTABLE).parent_path() / "assets", game / "assets",
             fs::copy_options::recursive);
    fs::copy_file(TF_EXECUTABLE, game / "tablefootball");
    // Dropping TF_ASSET_DIR keeps an inherited setting from pointing back at the build's assets;
    // the copy has to find the folder beside itself.
    std::string moved = "-u TF_ASSET_DIR " + program((game / "tablefootball").string()) +
                        " --drive " + prefs() + " --scene Menu-c#";
    std::string shot = (dir / "menu.png").string();
    Outcome r = run("env", moved,
                    "{\"cmd\":\"step\",\"frames\":3}\n"
                    "{\"cmd\":\"screenshot\",\"path\":\"" +
                        shot +
                        "\"}\n"
                        "{\"cmd\":\"log\",\"since\":0}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(shot));
    // The log command returns its lines in an answer, so a font complaint would appear on standard
    // output.
    EXPECT_EQ(r.out.find("cannot be opened"), std::string::npos) << r.out;

    // The same command runs again with only the folder gone, so the failure can have no other
    // cause.
    fs::remove_all(game / "assets");
    Outcome without = run("env", moved);
    EXPECT_EQ(without.exitCode, 2);
    EXPECT_NE(without.err.find((game / "assets/fonts/DejaVuSans.ttf").string() + " is missing"),
              std::string::npos)
        << without.err;
}

// Six lines go in and five answers come out. The garbage line gets an answer with ok false, which
// keeps later answers in step, and the scene query after quit gets none.
TEST_F(Program, DriveModeAnswersLineByLineAndQuitsCleanly) {
    Outcome r = run(TF_TESTBED, "--drive --seed 5 --scene Second " + prefs(),
                    "{\"cmd\":\"step\",\"frames\":2}\n"
                    "garbage\n"
                    "{\"cmd\":\"scene\"}\n"
                    "{\"cmd\":\"prefs_set\",\"key\":\"coins\",\"int\":250}\n"
                    "{\"cmd\":\"quit\"}\n"
                    "{\"cmd\":\"scene\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto a = answers(r.out);
    ASSERT_EQ(a.size(), 5u) << r.out;
    EXPECT_EQ(a[0]["frame"], 2);
    EXPECT_EQ(a[1]["ok"], false);
    EXPECT_EQ(a[2]["scene"], "Second");
    EXPECT_EQ(a[4], Json::parse(R"({"ok":true})"));

    // The store is the file: the next run sees what this one wrote.
    Outcome again =
        run(TF_TESTBED, "--drive " + prefs(), "{\"cmd\":\"prefs_get\",\"key\":\"coins\"}\n");
    EXPECT_EQ(answers(again.out).at(0)["int"], 250);
}

TEST_F(Program, HeadlessScreenshotIsAPngOfTheScreenSize) {
    std::string png = (dir / "shot.png").string();
    Outcome r =
        run(TF_TESTBED, "--drive --size 640x360 " + prefs(),
            "{\"cmd\":\"step\",\"frames\":1}\n{\"cmd\":\"screenshot\",\"path\":\"" + png + "\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(answers(r.out).size(), 2u);
    EXPECT_EQ(answers(r.out)[1]["ok"], true) << r.out;
    SDL_Surface* image = IMG_Load(png.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 360);
    // The loaded PNG may have another pixel layout; RGBA32 puts the bytes in memory in the order
    // red, green, blue, alpha on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    // The centre pixel of 640x360 is column 320 of row 180. Rows are pitch bytes apart, which may
    // include padding, and each pixel takes 4 bytes.
    auto* px = static_cast<Uint8*>(rgba->pixels) + 180 * rgba->pitch + 320 * 4;
    EXPECT_EQ(px[0], 40);  // the test camera's background colour
    EXPECT_EQ(px[1], 120);
    EXPECT_EQ(px[2], 60);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

}  // namespace

// A store with no file keeps nothing on disk: no picture cache in the working folder.
TEST_F(Program, AStoreInMemoryKeepsNoCacheInTheWorkingFolder) {
    // The shell turns '' into an empty argument, and :memory: is SQLite's own name for a database
    // in memory. The -C option makes the test's folder the working folder, so anything written by
    // a relative path would show up there.
    for (const char* prefs : {"''", ":memory:"}) {
        Outcome r =
            run("env",
                "-C '" + dir.string() + "' " + program(TF_EXECUTABLE) + " --drive --prefs " + prefs,
                "{\"cmd\":\"step\",\"frames\":30}\n");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_FALSE(fs::exists(dir / "cache")) << "--prefs " << prefs << " kept a cache here";
        EXPECT_FALSE(fs::exists(dir / ":memory:")) << "--prefs " << prefs << " made a file";
    }
}

// What a log line quotes (a saved key here) reaches the terminal as one line of plain text.
TEST_F(Program, AVerboseLogEscapesTheControlCharactersOfWhatItQuotes) {
    std::string store = (dir / "prefs.sqlite").string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        // The key is x, an escape character (27, or 0x1b), [2J, a line feed and "error: forged".
        // Kind 7 with no value makes the program report the row as unreadable and so quote the
        // key, which must come out as x\x1b[2J\nerror: forged with the backslashes written out.
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "ival INTEGER, sval TEXT) WITHOUT ROWID;"
                     "INSERT INTO prefs VALUES('x' || char(27) || '[2J' || char(10) || "
                     "'error: forged', 7, NULL, NULL);",
                     nullptr, nullptr, nullptr);
        // Closed before the program starts, so this process holds nothing on the file.
        sqlite3_close(db);
    }
    Outcome r = run(TF_EXECUTABLE, "--drive --verbose --prefs '" + store + "'",
                    "{\"cmd\":\"step\",\"frames\":1}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("\nerror: forged"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("x\\x1b[2J\\nerror: forged\" is unreadable"), std::string::npos) << r.err;
}

// What a first start makes is kept beside the saved data, and a second start reads it back:
// only a damaged copy is made again, with an error line.
TEST_F(Program, ASecondStartReadsBackWhatTheFirstMade) {
    // This sum must equal the number of files the game keeps. If a new kind of picture or sound
    // has no term here, the loop below never finds equality and the assertion after it fails.
    const size_t everything = content::kTeamCount + static_cast<size_t>(content::Sprite::Count) +
                              2 * content::kPitchStyleCount +
                              static_cast<size_t>(content::Icon::Count) + content::kAvatarCount +
                              static_cast<size_t>(content::Sound::Count);
    const fs::path kept = dir / "cache";
    // directory_iterator throws when the folder does not exist, so callers check for it first, as
    // the loop does before the game has made it.
    auto keptCount = [&] {
        size_t n = 0;
        for (const auto& f : fs::directory_iterator(kept)) n += f.path().extension() == ".cache";
        return n;
    };
    {
        testing_support::ChildDriver game(TF_EXECUTABLE,
                                          {"--drive", "--prefs", (dir / "prefs.sqlite").string()});
        std::string answer;
        // Gives up after 600 rounds, at least 30 seconds of sleeping. Reading each answer before
        // the next step keeps the game and the test in turn.
        for (int i = 0; i < 600 && !(fs::exists(kept) && keptCount() == everything); ++i) {
            game.send(R"({"cmd":"step","frames":6})");
            game.readLine(answer);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ASSERT_EQ(keptCount(), everything) << "the first start keeps every picture and sound";

    const fs::path damaged = kept / "flag-3.cache";
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << "not a picture";
    // Taken before the second start: a sound made again would be written again and get a newer
    // time.
    const auto untouched = fs::last_write_time(kept / "sound-music-menu.cache");
    Outcome second = run(TF_EXECUTABLE, "--drive --verbose " + prefs(),
                         "{\"cmd\":\"load\",\"scene\":\"ShopTeam-c#\"}\n"
                         "{\"cmd\":\"step\",\"frames\":30}\n"
                         "{\"cmd\":\"screenshot\",\"path\":\"" +
                             (dir / "shop.png").string() +
                             "\"}\n"
                             "{\"cmd\":\"step\",\"frames\":1}\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("The kept copy of flag-3 is damaged"), std::string::npos)
        << second.err;
    // The damaged text is only 13 bytes long, so a size above 1000 shows the file was replaced.
    EXPECT_GT(fs::file_size(damaged), 1000u) << "the flag painted again is kept";
    EXPECT_EQ(fs::last_write_time(kept / "sound-music-menu.cache"), untouched)
        << "a sound kept whole is read back, not made again";
}
