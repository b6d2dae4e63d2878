// Seeded journeys whose driver answers must stay byte for byte those recorded in
// tests/flows/transcripts (flows/Recordings.h): anything that makes the engine faster must not
// change one position, one label or one log line.
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>

#include "flows/DriverFixture.h"
#include "flows/Recordings.h"

using Json = nlohmann::json;

namespace {

// Sends commands to the game; the ones worth keeping go into the transcript with their
// answers, the polls between them do not. Every command sent, kept ("+") or not ("-"), goes
// into `commands`, so that another build of the game (the browser's) can be sent the same
// lines and checked against the transcript.
class Recorder : public testing_support::DriverSession {
  public:
    explicit Recorder(uint32_t seed) : DriverSession(seed) { everyCommand = &commands; }

    Json keep(const Json& command) {
        std::string answer = driver.handle(command.dump());
        transcript += command.dump() + "\n" + answer + "\n";
        commands += "+ " + command.dump() + "\n";
        return Json::parse(answer);
    }

    bool sideOneMayFlick() {
        Json s = state();
        return s["playersTurn"] && s["canShoot"] && !s["shootHappened"] && !s["goalHappened"];
    }
    void flickAtBall() { keep(flickAtBallCommand("Player")); }
    // Everything on the pitch, what the match publishes and what the HUD shows.
    void snapshot() {
        for (const char* tag : {"ball", "Player", "Opponent"})
            keep({{"cmd", "objects"}, {"tag", tag}});
        keep({{"cmd", "state"}});
        for (const char* label : {"TimeText", "P1-TimeFill", "P2-TimeFill", "P1-Goals", "P2-Goals"})
            keep({{"cmd", "ui"}, {"name", label}});
    }
    void ending() {
        keep({{"cmd", "ui"}});
        keep({{"cmd", "log"}, {"since", 0}});
        keep({{"cmd", "sounds"}, {"since", 0}});
        keep({{"cmd", "prefs"}});
    }

    // A whole match, side 1 flicking at the ball whenever it may.
    void playMatch() {
        keep({{"cmd", "load"}, {"scene", "Game-c#"}});
        keep({{"cmd", "step"}, {"frames", 70}});
        for (int poll = 0; poll < 200 * 10 && !state()["gameIsFinished"]; ++poll) {
            if (poll % 50 == 0) snapshot();
            if (sideOneMayFlick()) {
                flickAtBall();
                keep({{"cmd", "objects"}, {"tag", "ball"}});
            }
            send({{"cmd", "step"}, {"frames", 6}});
        }
        snapshot();
        ending();
    }

    std::string transcript, commands;
};

// The transcript and the lines that made it.
void compareWithRecording(const std::string& name, const Recorder& game) {
    testing_support::compareWithRecording(name + ".commands.jsonl", game.commands);
    testing_support::compareWithRecording(name + ".jsonl", game.transcript);
}

struct Journey {
    const char* name;
    uint32_t seed;
    std::vector<std::pair<const char*, int>> saved;
};

void PrintTo(const Journey& j, std::ostream* os) {
    *os << j.name;
}

class Transcript : public ::testing::TestWithParam<Journey> {};

TEST_P(Transcript, AWholeSeededMatchAnswersAsRecorded) {
    Recorder game(GetParam().seed);
    for (auto [key, value] : GetParam().saved) game.set(key, value);
    game.playMatch();
    compareWithRecording(GetParam().name, game);
}

INSTANTIATE_TEST_SUITE_P(Matches, Transcript,
                         ::testing::Values(Journey{"match", 21, {}},
                                           Journey{"crazy", 22, {{"IsCrazyMode", 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The front screens: every label and rect as the player walks from the loading screen to the
// leagues.
TEST(FrontTranscript, TheMenusAnswerAsRecorded) {
    Recorder game(23);
    game.keep({{"cmd", "clock"}, {"unix", 1800000000}});
    game.keep({{"cmd", "load"}, {"scene", "Loading"}});
    game.keep({{"cmd", "until"}, {"scene", "Menu-c#"}, {"timeout", 8}});
    for (auto [button, next] : {std::pair{"LoadSinglePlayerMode", "Config-c#"},
                                std::pair{"ButtonStartGame", "PLayerShuffle"}}) {
        game.keep({{"cmd", "step"}, {"frames", 30}});
        game.keep({{"cmd", "ui"}});
        game.keep({{"cmd", "press"}, {"name", button}});
        game.keep({{"cmd", "until"}, {"scene", next}, {"timeout", 3}});
    }
    game.keep({{"cmd", "until"}, {"scene", "Leagues"}, {"timeout", 12}});
    game.keep({{"cmd", "step"}, {"frames", 30}});
    game.keep({{"cmd", "ui"}});
    game.ending();
    compareWithRecording("front", game);
}

}  // namespace

namespace {
// Run with a preloaded C library that rounds otherwise (tests/moved): it must be in place, and
// the game's own functions must not follow it.
TEST(MovedCLibrary, TheCLibraryIsMovedButNotTheGamesMath) {
    if (!std::getenv("TF_EXPECT_MOVED_LIBM")) GTEST_SKIP() << "run without the moved C library";
    auto* moved = reinterpret_cast<float (*)(float)>(dlsym(RTLD_NEXT, "sinf"));
    ASSERT_NE(moved, nullptr);
    volatile float x = 0.5f;
    EXPECT_NE(moved(x), sinf(x)) << "the preloaded library does not move sinf";
    EXPECT_EQ(sinf(x), 0.47942554f);
}
}  // namespace
