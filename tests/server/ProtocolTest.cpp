/*
 * Checks the online message layer from both ends. Client text goes through parseClient and is
 * taken or refused with a reason, while server messages are written, parsed and written again and
 * must come out as the same text. Names and room codes are checked in their normal form. A room's
 * settings, seed, names and inputs are then turned into a match log, which must survive encoding
 * and decoding. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/Protocol.h"

namespace {

using namespace online;

// One line of client text and the verdict expected for it; what only labels a failure.
struct Case {
    const char* what;
    std::string text;
    bool good;
};

TEST(Protocol, ChecksEveryMessageAGameSends) {
    // Five thousand letters put the text past 4096 bytes. Apart from its length it is a
    // well-formed hello, so only the length can have it refused.
    const std::string big = R"({"t":"hello","v":1,"name":")" + std::string(5000, 'a') + "\"}";
    // Good rows come first, then refusals. Several pairs mark both sides of a limit: a drag of
    // 16384 passes and 16385 does not, disc 4 passes and 5 does not, team 46 passes and 47 does
    // not. When a limit moves, change both rows of its pair. The join row also shows that a code
    // may come in small letters with a dash.
    const Case cases[] = {
        {"hello", R"({"t":"hello","v":1,"name":"Ann"})", true},
        {"hello again", R"({"t":"hello","v":1,"name":"Ann","id":"p1","token":"ab"})", true},
        {"create", R"({"t":"create","time":2,"field":3,"team":46,"formation":4})", true},
        {"join", R"({"t":"join","code":"acd-efh","team":0,"formation":0})", true},
        {"turn", R"({"t":"turn","turn":3,"tick":400,"side":2,"bar":300,"digest":"0a1b2c3d"})",
         true},
        {"flick", R"({"t":"flick","turn":3,"tick":401,"disc":4,"dx":-2048,"dy":16384,"held":9})",
         true},
        {"end", R"({"t":"end","tick":10900,"digest":"ffffffff","goals":[2,1]})", true},
        {"leave", R"({"t":"leave"})", true},
        {"ping", R"({"t":"ping"})", true},
        {"over 4 KB", big, false},
        {"garbage", "\x01\x02not json", false},
        {"not an object", R"([1,2,3])", false},
        {"no type", R"({"v":1})", false},
        {"unknown type", R"({"t":"teleport"})", false},
        {"another version", R"({"t":"hello","v":2,"name":"Ann"})", false},
        {"missing field", R"({"t":"create","time":0,"field":0,"team":1})", false},
        {"text for a number", R"({"t":"create","time":"0","field":0,"team":1,"formation":0})",
         false},
        {"a fraction", R"({"t":"flick","turn":1,"tick":2,"disc":0,"dx":0.5,"dy":0,"held":0})",
         false},
        {"NaN", R"({"t":"flick","turn":1,"tick":2,"disc":0,"dx":NaN,"dy":0,"held":0})", false},
        {"infinite", R"({"t":"flick","turn":1,"tick":2,"disc":0,"dx":1e999,"dy":0,"held":0})",
         false},
        {"huge whole number",
         R"({"t":"flick","turn":1,"tick":18446744073709551615,"disc":0,"dx":0,"dy":0,"held":0})",
         false},
        {"drag past its limit",
         R"({"t":"flick","turn":1,"tick":2,"disc":0,"dx":16385,"dy":0,"held":0})", false},
        {"a sixth disc", R"({"t":"flick","turn":1,"tick":2,"disc":5,"dx":0,"dy":0,"held":0})",
         false},
        {"a side in a flick",
         R"({"t":"flick","turn":1,"tick":2,"disc":0,"dx":0,"dy":0,"held":0,"side":2})", false},
        {"team past the last", R"({"t":"create","time":0,"field":0,"team":47,"formation":0})",
         false},
        {"negative field", R"({"t":"create","time":0,"field":-1,"team":0,"formation":0})", false},
        {"code with letters that read alike",
         R"({"t":"join","code":"ABCDEF","team":0,"formation":0})", false},
        {"code too short", R"({"t":"join","code":"ACD","team":0,"formation":0})", false},
        {"digest not hex",
         R"({"t":"turn","turn":1,"tick":0,"side":1,"bar":300,"digest":"zzzzzzzz"})", false},
        {"bar too short", R"({"t":"turn","turn":1,"tick":0,"side":1,"bar":1,"digest":"00000000"})",
         false},
        {"goals not a pair", R"({"t":"end","tick":1,"digest":"00000000","goals":[1]})", false},
    };
    for (const Case& c : cases) {
        ParsedClient p = parseClient(c.text);
        // A message must be there exactly when the row is good; the parser's own reason is printed
        // when the two disagree.
        EXPECT_EQ(p.message.has_value(), c.good) << c.what << ": " << p.error;
        if (!c.good) {
            // A refusal without a reason fails too, since the error text is all the caller has to
            // report.
            EXPECT_FALSE(p.error.empty()) << c.what;
        }
    }
}

// The written forms are compared, not the structs, so a new kind of message needs only a row here
// and no equality of its own.
TEST(Protocol, ServerMessagesReadBackAsWritten) {
    Start s;
    s.code = "ACDEFH";
    s.side = 2;
    // Above 2147483647, so a seed read back as a signed 32-bit number would not come out the same.
    s.seed = 4000000000u;
    s.settings = {1, 2, {{{3, 4}, {46, 0}}}};
    s.names = {"Ann", "Bob"};
    // A drag of -16384 mirrors the largest one the client may send. The second input gives only
    // its kind and turn, so the fields left at their defaults must read back as well.
    s.inputs = {{Input::Kind::Flick, 1, 30, 1, 4, -16384, 12, 7}, {Input::Kind::Passed, 2}};
    const ServerMessage messages[] = {Welcome{"p1", "tok", "Ann", "ACDEFH"},
                                      RoomMade{"ACDEFH", 1},
                                      s,
                                      Input{Input::Kind::Flick, 5, 900, 2, 0, 1, -1, 0},
                                      Waiting{"Bob", 57},
                                      Back{"Bob"},
                                      Desync{9},
                                      Result{2, 1, 1, "played", true},
                                      Error{"bad-message", "why"},
                                      Pong{}};
    for (const ServerMessage& m : messages) {
        ParsedServer p = parseServer(write(m));
        // Stops the test here on a failed parse, because the next line dereferences the message.
        ASSERT_TRUE(p.message) << write(m) << ": " << p.error;
        EXPECT_EQ(write(*p.message), write(m));
    }
}

TEST(Protocol, NamesAndCodesAreCleaned) {
    // The ends are trimmed and the tab inside becomes a plain space.
    EXPECT_EQ(cleanName("  Ann\tLee\n"), "Ann Lee");
    // Only the escape byte goes; the printable characters after it stay as text.
    EXPECT_EQ(cleanName("\x1b[31mRed"), "[31mRed");
    EXPECT_EQ(cleanName(""), "Player");
    // These bytes are not valid UTF-8. Nothing is left once they are dropped, so the default name
    // stands in, as for an empty name, while the valid multi-byte letters below are kept.
    EXPECT_EQ(cleanName("\xff\xfe"), "Player");
    EXPECT_EQ(cleanName("Zoë Ødegård"), "Zoë Ødegård");
    EXPECT_EQ(cleanName(std::string(40, 'x')), std::string(nameLength, 'x'));
    EXPECT_EQ(normalRoomCode("acd efh"), "ACDEFH");
    EXPECT_EQ(normalRoomCode("ACD-EFH"), "ACDEFH");
    // A character outside the code alphabet empties the whole code, and so does a seventh letter
    // on the next line: a wrong code is never cut down to one that might match a room.
    EXPECT_EQ(normalRoomCode("ACDEF0"), "");
    EXPECT_EQ(normalRoomCode("ACDEFHJ"), "");
}

TEST(Protocol, TheRefereesLogIsTheGamesStartWithTheFlicks) {
    // Each inner pair is one player's team and formation: team 3 with formation 1, then team 5
    // with formation 2.
    RoomSettings settings{0, 1, {{{3, 1}, {5, 2}}}};
    // The passed turn has no flick to replay, so two inputs make one event in the log.
    std::vector<Input> inputs = {{Input::Kind::Flick, 1, 40, 1, 2, 100, -200, 20},
                                 {Input::Kind::Passed, 2}};
    game::MatchLog log = refereeLog(settings, 77, {"Ann", "Bob"}, inputs);
    EXPECT_EQ(log.seed, 77u);
    EXPECT_EQ(log.setting("GameMode"), 1);
    EXPECT_EQ(log.setting("PlayerFlag"), 3);
    EXPECT_EQ(log.setting("Player2Formation"), 2);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].tick, 40u);
    EXPECT_EQ(log.events[0].dragY, -200);
    // Encoding and decoding must give back an equal log, because the encoded form is what a
    // referee is handed.
    game::ReadLog read = game::decode(game::encode(log));
    ASSERT_TRUE(read.log) << read.error;
    EXPECT_EQ(*read.log, log);
}

}  // namespace
