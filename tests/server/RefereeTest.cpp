// The game as the server's referee: a log of the room's start and its flicks, played to the
// match's end however long after the last flick the clock runs out; bad lines answered.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "online/Protocol.h"
#include "support/TempDir.h"

namespace {

// Runs the game's executable as a referee, with one job a line on its standard input, and returns
// its answers in order, one JSON value a line. The folder lives until the function returns, so the
// job file is there for the whole run.
std::vector<nlohmann::json> referee(const std::vector<std::string>& lines) {
    testing_support::TempDir dir("referee");
    std::string input = (dir / "jobs.txt").string();
    // The stream is a temporary that closes at the end of this statement, so the jobs are on disk
    // before the command starts.
    std::ofstream(input) << [&] {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }();
    std::string command = std::string(TF_EXECUTABLE) + " --referee < " + input;
    std::vector<nlohmann::json> out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char line[4096];
        // Parsing is told not to throw: a line that is not JSON becomes a discarded value and
        // still counts in the size the tests check.
        while (std::fgets(line, sizeof line, p))
            out.push_back(nlohmann::json::parse(line, nullptr, false));
        pclose(p);
    }
    return out;
}

TEST(Referee, PlaysToTheEndLongAfterTheLastFlickAndRefusesWhatIsNoLog) {
    online::RoomSettings settings{0, 1, {{{3, 1}, {5, 2}}}};
    std::vector<online::Input> one = {{online::Input::Kind::Flick, 1, 40, 1, 2, 1500, -300, 20}};
    std::string log =
        game::toBase64(game::encode(online::refereeLog(settings, 9, {"A", "B"}, one)));
    // The number after a log is the tick to stop at, and 0 means play to the end. The third job is
    // not base64 at all; the fourth is, but its bytes are no log.
    auto verdicts = referee({log + " 0", log + " 600", "not base64!", game::toBase64("TFML junk")});
    ASSERT_EQ(verdicts.size(), 4u);
    EXPECT_EQ(verdicts[0]["ended"], 1) << verdicts[0].dump();  // a 3-minute match, one flick
    // Three minutes at 60 ticks a second are 10800 ticks, with one second of slack: 10740 or more
    // passes.
    EXPECT_GE(verdicts[0]["tick"].get<int>(), 180 * 60 - 60);
    EXPECT_EQ(verdicts[1]["ended"], 0);
    EXPECT_EQ(verdicts[1]["tick"], 600);
    EXPECT_TRUE(verdicts[2].contains("error"));
    EXPECT_TRUE(verdicts[3].contains("error"));
}

// One referee plays many matches: each as it would be first.
TEST(Referee, PlaysEachLogAsIfItWereItsFirst) {
    online::RoomSettings settings{0, 2, {{{7, 3}, {12, 4}}}};
    std::vector<online::Input> flicks;
    // Odd turns are side 1 dragging right by 2000, even turns side 2 dragging left. Turn 1 falls
    // on tick 250 and turn 40 on tick 10000, and the discs go round 0 to 4.
    for (int turn = 1; turn <= 40; ++turn)
        flicks.push_back({online::Input::Kind::Flick, turn, static_cast<uint32_t>(turn * 250),
                          turn % 2 ? 1 : 2, turn % 5, (turn % 2 ? 1 : -1) * 2000, 300 * (turn % 3),
                          15});
    std::string log =
        game::toBase64(game::encode(online::refereeLog(settings, 1234, {"A", "B"}, flicks)));
    // Other settings, seed and names with only two flicks, so that anything this match left behind
    // could show in the next one.
    std::string other = game::toBase64(game::encode(
        online::refereeLog({1, 0, {{{2, 0}, {40, 1}}}}, 99, {"C", "D"}, {flicks[0], flicks[1]})));
    auto fresh = referee({log + " 0"});
    auto after = referee({other + " 0", log + " 0", log + " 0"});
    ASSERT_EQ(fresh.size(), 1u);
    ASSERT_EQ(after.size(), 3u);
    // Whole answers are compared with that of a fresh process: first after a different match, then
    // after the same match once more.
    EXPECT_EQ(after[1], fresh[0]);
    EXPECT_EQ(after[2], fresh[0]);
}

}  // namespace
