/*
 * Checks the replay text format from both sides: hand-written text goes through Replay::parse into
 * a Replay::Game, and a filled Game goes through Replay::format and back. Parse returns an empty
 * string on success and otherwise a message that starts with the line number, except for an empty
 * file. The refusal cases build on HEADER, so their line numbers depend on its length. The last
 * tests cover the helpers for key letters, hashing and hex digits.
 */
#include <gtest/gtest.h>
#include <string>

#include "app/replay.h"

namespace {

const std::string HEADER = "korvash-replay 1\n"
                           "game 0.1.0\n"
                           "data 0123456789abcdef\n"
                           "rand 7\n"
                           "ticks 5\n";

// A key line holds until the next one, and the last holds until the tick count is reached. Digests
// are sparse and name their own ticks.
TEST(ReplayFormat, ReadsKeysRunLengthAndDigests) {
    Replay::Game game;
    const std::string text = HEADER + "0 DK\n"
                                      "2 -\n"
                                      "4 KWE\n"
                                      "digests\n"
                                      "0 00000000000000ff\n"
                                      "4 fedcba9876543210\n"
                                      "end\n";
    ASSERT_EQ(Replay::parse(text, game), "");
    EXPECT_EQ(game.gameVersion, "0.1.0");
    EXPECT_EQ(game.dataHash, 0x0123456789abcdefULL);
    EXPECT_EQ(game.randDrawn, 7u);
    // Bit 3 is D and bit 4 is K, so the byte is 0x18. The next one is 0x31: the file spells it
    // KWE, which shows that parsing accepts the letters in an order other than that of the bits.
    const uint8_t dk = 1 << 3 | 1 << 4;
    const uint8_t kwe = 1 << 4 | 1 << 0 | 1 << 5;
    // Line "0 DK" fills ticks 0 and 1, "2 -" fills 2 and 3, and "4 KWE" fills the last of the 5
    // ticks.
    EXPECT_EQ(game.keys, (std::vector<uint8_t>{dk, dk, 0, 0, kwe}));
    EXPECT_EQ(game.digests, (std::vector<Replay::TickDigest>{{0, 0xff}, {4, 0xfedcba9876543210}}));
}

TEST(ReplayFormat, WritesWhatItReads) {
    Replay::Game game;
    game.gameVersion = "2.3";
    game.dataHash = 42;
    game.randDrawn = 123456;
    // Six ticks with changes at 0, 2, 3 and 5, so four key lines are expected; the repeated 0x10
    // at tick 4 must not produce a line of its own.
    game.keys = {0, 0, 0xff, 0x10, 0x10, 0};
    game.digests = {{1, 5}, {5, ~0ULL}};
    const std::string text = Replay::format(game);
    // Searches from the tick count onwards; the header lines above it are covered by reading the
    // text back below.
    EXPECT_NE(text.find("ticks 6\n0 -\n2 WASDKEPF\n3 K\n5 -\n"
                        "digests\n1 0000000000000005\n5 ffffffffffffffff\nend\n"),
              std::string::npos)
        << text;
    Replay::Game again;
    ASSERT_EQ(Replay::parse(text, again), "");
    EXPECT_EQ(again, game);
    // Formatting the parsed game again must give the same text, so one game has one written form.
    EXPECT_EQ(Replay::format(again), text);

    // The same file after a Windows editor or a checkout with CR LF line ends reads alike.
    std::string crlf;
    for (char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    Replay::Game fromCrlf;
    ASSERT_EQ(Replay::parse(crlf, fromCrlf), "");
    EXPECT_EQ(fromCrlf, game);
}

// Every malformed file is refused with a message that says what and where.
TEST(ReplayFormat, RefusesMalformedFilesSayingWhy) {
    // The error is compared as a prefix, so an entry may stop before the variable end of a
    // message. It must not be empty, as an empty prefix would match anything.
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string keys = "0 D\n";
    // Each entry breaks one rule, roughly in the order in which a file is read. The count
    // 18446744073709551617 is 2^64 + 1 and would pass as 1 if the number wrapped around. The
    // binary entry gives its length, 17 + 3 = 20 bytes, because a plain literal would end at the
    // zero byte. The \x7f stands in a literal of its own, since the E after it would otherwise be
    // read as another hex digit.
    const Case cases[] = {
        {"", "the file is empty"},
        {"\n", "line 1: not a Korvash replay file"},
        {"hello world\n", "line 1: not a Korvash replay file"},
        {"korvash-replay 2\n", "line 1: format version 2; this game reads version 1"},
        {"korvash-replay 99999999999999999999\n", "line 1: the format version is not a number"},
        {"korvash-replay -1\n", "line 1: the format version is not a number"},
        {"korvash-replay 1\ngame 0.1.0\ndata 0123",
         "line 3: the file ends in the middle of a line"},
        {"korvash-replay 1\ngame 0.1.0\n", "line 3: the file ends inside its header"},
        {"korvash-replay 1\nversion 1\n", "line 2: expected \"game <value>\""},
        {"korvash-replay 1\ngame  0.1\n", "line 2: expected \"game <value>\""},
        {"korvash-replay 1\ngame " + std::string(65, 'v') + "\n", "line 2: the game version is"},
        {"korvash-replay 1\ngame 1\ndata 0123456789ABCDEF\n", "line 3: the data hash is not"},
        {"korvash-replay 1\ngame 1\ndata 0123\n", "line 3: the data hash is not"},
        {"korvash-replay 1\ngame 1\ndata 0123456789abcdef\nrand -3\n", "line 4: the rand count"},
        {"korvash-replay 1\ngame 1\ndata 0123456789abcdef\nrand 100000001\n",
         "line 4: the rand count"},
        {"korvash-replay 1\ngame 1\ndata 0123456789abcdef\nrand 0\nticks 0\n",
         "line 5: the tick count"},
        {"korvash-replay 1\ngame 1\ndata 0123456789abcdef\nrand 0\nticks 10000001\n",
         "line 5: the tick count"},
        {"korvash-replay 1\ngame 1\ndata 0123456789abcdef\nrand 0\nticks 18446744073709551617\n",
         "line 5: the tick count"},
        {HEADER, "line 6: the file ends before its key lines"},
        {HEADER + "end\n", "line 6: expected a key line for tick 0"},
        {HEADER + "1 D\nend\n", "line 6: the first key line must be for tick 0"},
        {HEADER + keys + "3 K\n2 W\nend\n", "line 8: tick 2 comes after tick 3"},
        {HEADER + keys + "0 K\nend\n", "line 7: tick 0 comes after tick 0"},
        {HEADER + keys + "5 K\nend\n", "line 7: tick 5 is past the recorded 5 ticks"},
        {HEADER + keys + "-1 K\nend\n", "line 7: the tick is not a number"},
        {HEADER + keys + "01 K\nend\n", "line 7: the tick is not a number"},
        {HEADER + "0 DX\nend\n", "line 6: unknown key letter 'X'"},
        {HEADER + "0 d\nend\n", "line 6: unknown key letter 'd'"},
        {HEADER + "0 DD\nend\n", "line 6: key letter 'D' given twice"},
        {HEADER + "0 D \nend\n", "line 6: expected \"<tick> <keys>\""},
        {HEADER + "0\nend\n", "line 6: expected \"<tick> <keys>\""},
        {HEADER + keys, "line 7: the file ends before its \"end\" line"},
        {HEADER + keys + "3 K", "line 7: the file ends in the middle of a line"},
        {HEADER + keys + "end\n\n", "line 8: text after the \"end\" line"},
        {HEADER + keys + "end\nend\n", "line 8: text after the \"end\" line"},
        {HEADER + keys + "digests\n", "line 8: the file ends before its \"end\" line"},
        {HEADER + keys + "digests\n5 0000000000000000\nend\n", "line 8: the tick is not"},
        {HEADER + keys + "digests\n2 0000000000000000\n1 0000000000000000\nend\n",
         "line 9: tick 1 comes after tick 2"},
        {HEADER + keys + "digests\n2 00000000000000zz\nend\n", "line 8: the digest is not"},
        {HEADER + keys + "digests\n2 0\nend\n", "line 8: the digest is not"},
        {HEADER + keys + "end\r\r\n", "line 7: not a replay file: it holds binary data"},
        {HEADER + keys + "e\rnd\n", "line 7: not a replay file: it holds binary data"},
        {std::string("korvash-replay 1\n\0\x01\xff", 20),
         "line 2: not a replay file: it holds binary data"},
        {"\x7f"
         "ELF\x02\x01\x01",
         "line 1: not a replay file: it holds binary data"},
    };
    for (const Case& c : cases) {
        // A fresh game for each case, so nothing parsed from one text can reach the next.
        Replay::Game game;
        const std::string error = Replay::parse(c.text, game);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << "input: " << c.text;
    }
}

TEST(ReplayFormat, KeyLettersFollowTheBitOrder) {
    EXPECT_EQ(Replay::keyLetters(0), "-");
    EXPECT_EQ(Replay::keyLetters(1), "W");
    // Bits 1, 4 and 7 are set, giving A, K and F: letters come out from the lowest bit up, and
    // zero is written as a dash.
    EXPECT_EQ(Replay::keyLetters(0x80 | 0x10 | 0x02), "AKF");
    EXPECT_EQ(Replay::keyLetters(0xff), "WASDKEPF");
}

// Published 64-bit FNV-1a values, so the hash is the same wherever the game is built.
TEST(ReplayFormat, HashIsFnv1a64) {
    const std::pair<std::string, uint64_t> vectors[] = {
        {"", 0xcbf29ce484222325ULL},
        {"a", 0xaf63dc4c8601ec8cULL},
        {"foobar", 0x85944171f73967e8ULL},
    };
    for (const auto& [text, expected] : vectors) {
        // Adding continues from the current state, so each text needs a new hash.
        Replay::Fnv1a hash;
        hash.add(text);
        EXPECT_EQ(hash.value(), expected) << text;
    }
    Replay::Fnv1a bytes;
    // The number 0x01020304 must be hashed as the bytes 04 03 02 01, lowest first, whatever byte
    // order the machine uses.
    bytes.add(std::string("\x04\x03\x02\x01", 4));
    Replay::Fnv1a number;
    number.addInt(0x01020304);
    EXPECT_EQ(number.value(), bytes.value());
    EXPECT_EQ(Replay::hex(0xabc), "0000000000000abc");
}

} // namespace
