/*
 * Checks the command line parser with tables of argument lists and the results they must give.
 * CommandLine::parse fills the object passed to it and returns an error text, which is empty when
 * the arguments are accepted. Three tests compare the filled fields of accepted lines, one group
 * of options at a time; the last compares the start of the error for refused ones. A new option
 * needs rows on both sides: the forms it takes and the forms it must turn down.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/commandline.h"

namespace {

// The rows also fix how values are read: a file name may hold a space, and a digest is hexadecimal
// in either case with leading zeros allowed, so "00FFaa" gives 0xffaa. Since --digest-every may
// come before --verify, whether the two belong together can't be settled at the moment the first
// is met.
TEST(CommandLineTest, ReadsEveryMode) {
    // An empty `expect` means that no digest was asked for, which stays distinct from a digest of
    // 0.
    struct Case {
        std::vector<std::string> args;
        CommandLine::Mode mode;
        std::string file;
        std::optional<uint64_t> expect;
        int digestEvery;
    };
    // Rows without --digest-every expect this default, even in modes that refuse the option.
    const int every = CommandLine::DEFAULT_DIGEST_EVERY;
    const Case cases[] = {
        {{}, CommandLine::PLAY, "", {}, every},
        {{"--record", "game.kvr"}, CommandLine::RECORD, "game.kvr", {}, every},
        {{"--replay", "a b.kvr"}, CommandLine::REPLAY, "a b.kvr", {}, every},
        {{"--verify", "g.kvr"}, CommandLine::VERIFY, "g.kvr", {}, every},
        {{"--verify", "g.kvr", "--expect", "00FFaa", "--digest-every", "1"},
         CommandLine::VERIFY,
         "g.kvr",
         0xffaa,
         1},
        {{"--digest-every", "250", "--verify", "g.kvr"}, CommandLine::VERIFY, "g.kvr", {}, 250},
        {{"--help"}, CommandLine::HELP, "", {}, every},
    };
    for (const Case& c : cases) {
        // A fresh object for each row keeps values parsed for one row from passing for the
        // defaults of the next.
        CommandLine line;
        // A refused row ends the test here, since its fields would say nothing; the field checks
        // below carry on after a mismatch.
        ASSERT_EQ(CommandLine::parse(c.args, line), "") << testing::PrintToString(c.args);
        EXPECT_EQ(line.mode, c.mode);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.expect, c.expect);
        EXPECT_EQ(line.digestEvery, c.digestEvery);
    }
}

TEST(CommandLineTest, ReadsTheHallOfFameOptions) {
    // Place 0 stands for no place asked for, as real places start at 1; an empty pilot likewise
    // means no --name.
    struct Case {
        std::vector<std::string> args;
        CommandLine::Mode mode;
        int place;
        std::string pilot;
    };
    // Places 1 and 10 are the two ends of the accepted range, and "twelve chars" is exactly the 12
    // characters a name may have. A space or an apostrophe inside a name is kept.
    const Case cases[] = {
        {{"--scores"}, CommandLine::SCORES, 0, ""},
        {{"--replay-best", "1"}, CommandLine::REPLAY_BEST, 1, ""},
        {{"--replay-best", "10", "--window"}, CommandLine::REPLAY_BEST, 10, ""},
        {{"--name", "Ann O'Nym"}, CommandLine::PLAY, 0, "Ann O'Nym"},
        {{"--name", "twelve chars"}, CommandLine::PLAY, 0, "twelve chars"},
        {{"--record", "g.kvr", "--name", "x"}, CommandLine::RECORD, 0, "x"},
    };
    for (const Case& c : cases) {
        CommandLine line;
        ASSERT_EQ(CommandLine::parse(c.args, line), "") << testing::PrintToString(c.args);
        EXPECT_EQ(line.mode, c.mode) << testing::PrintToString(c.args);
        EXPECT_EQ(line.place, c.place) << testing::PrintToString(c.args);
        EXPECT_EQ(line.pilot, c.pilot) << testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, ReadsTheWindowOptions) {
    // The last two members default to false, so a row names them only when it expects one to be
    // set. Scale 0 means that --scale was not given, since accepted scales run from 1 to 8.
    struct Case {
        std::vector<std::string> args;
        int scale;
        bool fullScreen;
        CommandLine::Mode mode;
        bool windowGiven = false;
        bool saveSettings = false;
    };
    // An explicit --window and no option at all both leave fullScreen false; windowGiven is what
    // tells them apart, and --fullscreen sets it too. Saving the settings goes with both playing
    // and recording.
    const Case cases[] = {
        {{}, 0, false, CommandLine::PLAY},
        {{"--scale", "1"}, 1, false, CommandLine::PLAY},
        {{"--scale", "8", "--fullscreen"}, 8, true, CommandLine::PLAY, true},
        {{"--window"}, 0, false, CommandLine::PLAY, true},
        {{"--fullscreen", "--replay", "g.kvr"}, 0, true, CommandLine::REPLAY, true},
        {{"--record", "g.kvr", "--scale", "3", "--window"}, 3, false, CommandLine::RECORD, true},
        {{"--save-settings", "--scale", "2"}, 2, false, CommandLine::PLAY, false, true},
        {{"--record", "g.kvr", "--save-settings"}, 0, false, CommandLine::RECORD, false, true},
    };
    for (const Case& c : cases) {
        CommandLine line;
        ASSERT_EQ(CommandLine::parse(c.args, line), "") << testing::PrintToString(c.args);
        EXPECT_EQ(line.scale, c.scale) << testing::PrintToString(c.args);
        EXPECT_EQ(line.fullScreen, c.fullScreen) << testing::PrintToString(c.args);
        EXPECT_EQ(line.mode, c.mode) << testing::PrintToString(c.args);
        EXPECT_EQ(line.windowGiven, c.windowGiven) << testing::PrintToString(c.args);
        EXPECT_EQ(line.saveSettings, c.saveSettings) << testing::PrintToString(c.args);
    }
}

// Covers unknown options, missing or malformed values, repeats, and options that don't fit the
// chosen mode.
TEST(CommandLineTest, RefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Many rows sit just outside a limit or differ by one detail from an accepted form. Scale "02"
    // is refused for its leading zero, while a digest may have them but not 17 digits, even when
    // all are zeros. "thirteen char" is one character too long, and " anna" fails on its leading
    // space. A repeated mode option gets the "only one of" message, not "given twice", even with
    // the same file.
    const Case cases[] = {
        {{"--full-screen"}, "unknown option \"--full-screen\""},
        {{"--scale", "0"}, "--scale needs a whole number from 1 to 8"},
        {{"--scale", "9"}, "--scale needs a whole number from 1 to 8"},
        {{"--scale", "x"}, "--scale needs a whole number from 1 to 8"},
        {{"--scale", "02"}, "--scale needs a whole number from 1 to 8"},
        {{"--scale", "-1"}, "--scale needs a whole number from 1 to 8"},
        {{"--scale"}, "--scale needs a value"},
        {{"--scale", "2", "--scale", "3"}, "--scale given twice"},
        {{"--window", "--fullscreen"}, "only one of --window and --fullscreen"},
        {{"--fullscreen", "--fullscreen"}, "only one of --window and --fullscreen"},
        {{"game.kvr"}, "unknown option \"game.kvr\""},
        {{"--record"}, "--record needs a value"},
        {{"--replay", ""}, "--replay needs a value"},
        {{"--record", "a", "--replay", "b"},
         "only one of --record, --replay, --verify, --scores and --replay-best"},
        {{"--verify", "a", "--verify", "a"},
         "only one of --record, --replay, --verify, --scores and --replay-best"},
        {{"--replay", "a", "--expect", "ff"}, "--expect and --digest-every belong to --verify"},
        {{"--digest-every", "5"}, "--expect and --digest-every belong to --verify"},
        {{"--verify", "a", "--save-settings"}, "--save-settings belongs to a game in a window"},
        {{"--scores", "--save-settings"},
         "--save-settings belongs to a game in a window, not to --scores"},
        {{"--verify", "a", "--expect", "xyz"}, "--expect needs a digest of up to 16 hex"},
        {{"--verify", "a", "--expect", "00000000000000000"}, "--expect needs a digest"},
        {{"--verify", "a", "--expect", "1", "--expect", "2"}, "--expect given twice"},
        {{"--verify", "a", "--digest-every", "0"}, "--digest-every needs a whole number"},
        {{"--verify", "a", "--digest-every", "-5"}, "--digest-every needs a whole number"},
        {{"--verify", "a", "--digest-every", "9999999999"}, "--digest-every needs a whole"},
        {{"--verify", "a", "--digest-every", "2", "--digest-every", "3"},
         "--digest-every given twice"},
        {{"--scores", "--replay-best", "1"}, "only one of --record, --replay, --verify"},
        {{"--replay-best", "1", "--scores"}, "only one of --record, --replay, --verify"},
        {{"--replay-best", "0"}, "--replay-best needs a place from 1 to 10"},
        {{"--replay-best", "11"}, "--replay-best needs a place from 1 to 10"},
        {{"--replay-best", "x"}, "--replay-best needs a place from 1 to 10"},
        {{"--replay-best"}, "--replay-best needs a value"},
        {{"--name", "thirteen char"}, "--name needs 1 to 12 printable ASCII characters"},
        {{"--name", " anna"}, "--name needs 1 to 12 printable ASCII characters"},
        {{"--name", "\xc3\xa9mile"}, "--name needs 1 to 12 printable ASCII characters"},
        {{"--name", "a", "--name", "b"}, "--name given twice"},
        {{"--name", "anna", "--scores"}, "--name belongs to playing"},
        {{"--name", "anna", "--replay", "g.kvr"}, "--name belongs to playing"},
    };
    for (const Case& c : cases) {
        CommandLine line;
        const std::string error = CommandLine::parse(c.args, line);
        // Only the first c.error.size() characters are compared, so a row may quote just the start
        // of a message and leave its ending free to change. No row's text is empty, so a line that
        // is wrongly accepted returns "" and fails here.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << testing::PrintToString(c.args);
    }
}

} // namespace
