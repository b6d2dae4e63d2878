#pragma once

// What a seeded journey answered once, kept under tests/flows/transcripts and held against
// what it answers now. Set TF_RECORD_TRANSCRIPTS=1 to write them anew, after a change that
// is meant to alter what the game does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string recordingPath(const std::string& file) {
    return std::string(TF_TRANSCRIPTS) + "/" + file;
}

inline std::optional<std::string> readRecording(const std::string& file) {
    std::ifstream in(recordingPath(file), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first line where the two differ, both shown, for a readable failure.
inline std::string firstDifferentLine(const std::string& recorded, const std::string& now) {
    std::istringstream a(recorded), b(now);
    std::string la, lb;
    for (int line = 1;; ++line) {
        bool moreA = static_cast<bool>(std::getline(a, la));
        bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return "";
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) + "\nrecorded: " + la.substr(0, 400) +
                   "\nnow:      " + lb.substr(0, 400);
    }
}

// Writes `now` as the recording when asked to (and skips), else expects it unchanged;
// `explain` says how the two differ.
inline void compareWithRecording(
    const std::string& file, const std::string& now,
    const std::function<std::string(const std::string&, const std::string&)>& explain =
        firstDifferentLine) {
    const char* record = std::getenv("TF_RECORD_TRANSCRIPTS");
    if (record && std::string(record) == "1") {
        std::ofstream(recordingPath(file), std::ios::binary) << now;
        GTEST_SKIP() << "recorded " << recordingPath(file);
    }
    std::optional<std::string> recorded = readRecording(file);
    ASSERT_TRUE(recorded) << "no recording at " << recordingPath(file);
    EXPECT_TRUE(*recorded == now) << explain(*recorded, now);
}

}  // namespace testing_support
