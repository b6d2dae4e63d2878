// What a saved or typed string may put on screen: no control characters, no direction marks,
// no broken UTF-8, and a line cut to its box when it is too long.
#include <gtest/gtest.h>

#include "engine/DisplayText.h"
#include "engine/TextTexture.h"
#include "support/EngineTest.h"

namespace {

struct DisplayCase {
    const char* name;
    std::string in, out;
    bool keepLineBreaks = false;
};

// googletest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class Displayable : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(Displayable, DropsWhatCannotBeShown) {
    EXPECT_EQ(engine::displayable(GetParam().in, GetParam().keepLineBreaks), GetParam().out);
}

// The length 5 carries the Nul case past its zero byte; without it the string would end at "ab".
// The DirectionMarks literal is split because the e of "evil" is a hex digit and would be read
// into the \xAE before it. In BrokenSequences C3 lacks its second byte, FF starts no sequence and
// E2 82 stops one byte short, yet the z right after C3 must survive.
INSTANTIATE_TEST_SUITE_P(
    Strings, Displayable,
    ::testing::Values(DisplayCase{"Plain", "Robin", "Robin"},
                      DisplayCase{"Accents", "Zo\xC3\xAB \xE2\x9A\xBD", "Zo\xC3\xAB \xE2\x9A\xBD"},
                      DisplayCase{"Controls", std::string("A\x01\tB\x7F\r\nC", 8), "ABC"},
                      DisplayCase{"LineBreaksKept", "one\ntwo", "one\ntwo", true},
                      DisplayCase{"DirectionMarks",
                                  "\xE2\x80\xAE"
                                  "evil\xE2\x80\x8F!",
                                  "evil!"},
                      DisplayCase{"C1Control", "a\xC2\x85z", "az"},
                      DisplayCase{"BrokenSequences", "a\xC3z\xFF\xE2\x82", "az"},
                      DisplayCase{"Overlong", "\xC0\xAF/", "/"},
                      DisplayCase{"Surrogate", "x\xED\xA0\x80y", "xy"},
                      DisplayCase{"Nul", std::string("ab\0cd", 5), "abcd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayableLength, KeepsAtMostTheLimitOfCharacters) {
    std::string huge(100000, 'x');
    // Each x is one byte, so the byte count here equals the character count.
    EXPECT_EQ(engine::displayable(huge).size(), engine::kMaxDisplayCharacters);
    // The limit counts characters, not bytes: three two-byte letters under a limit of 2 leave four
    // bytes.
    EXPECT_EQ(engine::displayable("\xC3\xA9\xC3\xA9\xC3\xA9", false, 2), "\xC3\xA9\xC3\xA9");
}

TEST(CutToFit, KeepsTheLongestStartThatFitsWithTheEllipsis) {
    // Counts the bytes whose top two bits are not 10, which are the ones that start a UTF-8
    // character.
    auto fitsFive = [](const std::string& s) {
        size_t chars = 0;
        for (char c : s) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return chars <= 5;
    };
    EXPECT_EQ(engine::cutToFit(std::string("Robin"), fitsFive), "Robin");
    // The ellipsis takes one of the five places, so four letters of the eight remain.
    EXPECT_EQ(engine::cutToFit(std::string("Robinson"), fitsFive), "Robi\u2026");
    EXPECT_EQ(
        engine::cutToFit(std::string("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), fitsFive),
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\u2026");
    // When even the ellipsis does not fit, it is still returned rather than an empty string.
    EXPECT_EQ(engine::cutToFit(std::string("Robinson"), [](const std::string&) { return false; }),
              "\u2026");
}

class RenderedText : public testing_support::EngineTest {};

TEST_F(RenderedText, AHugeNameIsCutToItsBox) {
    std::string name(100000, 'W');
    auto cut = engine::renderTextTexture(name, 34, true, 0, 1, {300, 0, true});
    ASSERT_TRUE(cut);
    EXPECT_LE(cut->width(), 300);
    // The lower bound catches a cut that throws away far more of the name than the box requires.
    EXPECT_GT(cut->width(), 200);
    // Nothing displayable is nothing to draw.
    EXPECT_EQ(engine::renderTextTexture("\x01\xE2\x80\x8F", 34, false), nullptr);
}

}  // namespace
