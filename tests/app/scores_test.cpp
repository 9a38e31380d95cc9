// --scores and --replay-best on a hall of fame whose verdicts are already those of this
// build: nothing is replayed, the table is only read.
#include "app/scores.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "app/halloffamecheck.h"
#include "support/filetext.h"
#include "support/tempdir.h"

namespace {

using HallOfFame::Entry;

// Four entries in places 1 to 4, each differing from the good one in a single respect: the second
// has a failed verdict, the third has no file, the fourth has a cut file. GoogleTest builds a new
// fixture for each test, so the folder, table and streams start afresh.
class ScoresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const HallOfFame::Here now = HallOfFame::here();
        Replay::Game game;
        game.gameVersion = now.version;
        game.dataHash = now.data;
        // Three keys, matching the three ticks each entry claims below.
        game.keys = {0, 1, 2};
        recording = Replay::format(game);
        const char* names[] = {"good", "fails", "gone", "broken"};
        int32_t score = 400;
        for (const char* name : names) {
            Entry entry;
            // Scores run 400, 300, 200, 100, so the order of the names is also the order of the
            // places.
            entry.score = score;
            score -= 100;
            entry.ticks = 3;
            entry.when = "2027-01-02 20:31";
            entry.pilot = name;
            entry.recording = std::string(name) + ".kvr";
            entry.verdict = HallOfFame::Verdict::OK;
            entry.checkedVersion = now.version;
            entry.checkedData = now.data;
            table.push_back(entry);
        }
        // Index 1 is place 2. Its recording is written whole below, so the stored verdict alone
        // can be what gets it refused.
        table[1].verdict = HallOfFame::Verdict::FAILS;
        dir.write("good.kvr", recording);
        dir.write("fails.kvr", recording);
        // The first 20 characters only, so the file exists but cannot be read as a game. No file
        // is written for "gone".
        dir.write("broken.kvr", recording.substr(0, 20));
        dir.write(HallOfFame::TABLE_FILE, HallOfFame::format(table));
    }
    void TearDown() override {
        std::fclose(out);
        std::fclose(err);
    }

    TempDir dir;
    HallOfFame::Table table;
    std::string recording;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
};

TEST_F(ScoresTest, PrintsEachEntryWithItsRecordingOrWhyItCannotBeWatched) {
    const HallOfFame::Store store(dir.path.string());
    ASSERT_EQ(HallOfFame::printScores(store, out, err), 0);
    const std::string folder = dir.path.string();
    // SetUp leaves the ending and the stage of its entries alone, so "left" and 1 are what a
    // default Entry prints.
    const std::string expected =
        "rank      score  ending     stage  date              pilot         recording\n"
        "   1        400  left           1  2027-01-02 20:31  good          " +
        folder + "/good.kvr\n" +
        "   2        300  left           1  2027-01-02 20:31  fails         (no longer verifies) " +
        folder + "/fails.kvr\n" +
        "   3        200  left           1  2027-01-02 20:31  gone          (no recording)\n" +
        "   4        100  left           1  2027-01-02 20:31  broken        (recording damaged) " +
        folder + "/broken.kvr\n";
    EXPECT_EQ(fileText(out), expected);
    EXPECT_EQ(fileText(err), "");
}

TEST_F(ScoresTest, WatchesOnlyAnEntryThatIsThereAndStillVerifies) {
    const HallOfFame::Store store(dir.path.string());
    struct Case {
        // Counted from 1: place 1 is table[0].
        int place;
        bool watched;
        std::string error;
    };
    const Case cases[] = {
        {1, true, ""},
        {2, false, "place 2, " + dir.path.string() + "/fails.kvr, no longer verifies"},
        {3, false, "place 3 has no recording to watch (missing"},
        {4, false, "place 4 has no recording to watch (damaged: "},
        {5, false, "the hall of fame has 4 entries: there is no place 5"},
    };
    for (const Case& c : cases) {
        // A stream for each case, so one case's message cannot satisfy the next.
        std::FILE* errors = std::tmpfile();
        Replay::Game game;
        EXPECT_EQ(HallOfFame::bestGame(store, c.place, game, errors), c.watched) << c.place;
        const std::string said = fileText(errors);
        std::fclose(errors);
        // Searching for an empty text succeeds in any string, so this comparison is what proves
        // that a watched entry prints no message.
        EXPECT_EQ(said.empty(), c.error.empty()) << said;
        EXPECT_NE(said.find(c.error), std::string::npos) << said;
        if (c.watched) {
            EXPECT_EQ(Replay::format(game), recording);
        }
    }
}

} // namespace
