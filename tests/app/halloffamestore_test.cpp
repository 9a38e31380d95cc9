// The hall of fame's folder: damaged tables set aside, recordings beside the table, two
// copies of the game at once, failing writes; and the keeper that feeds it from play.
#include "app/halloffamestore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/halloffamecheck.h"
#include "app/halloffamekeeper.h"
#include "app/recorder.h"
#include "app/replayfile.h"
#include "app/replayplay.h"
#include "shell/input.h"
#include "states/playevents.h"
#include "support/filetext.h"
#include "support/tempdir.h"

namespace {

using HallOfFame::Entry;
using HallOfFame::Store;
using HallOfFame::Table;

// Binary mode keeps line ends as they are on Windows, and the string keeps zero bytes, so a file
// can be compared byte for byte.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a test's stderr received.
class Errors {
  public:
    // The temporary file belongs to this object and goes away when it is closed. Code under test
    // writes to it through the public handle.
    Errors() : file(std::tmpfile()) {}
    ~Errors() { std::fclose(file); }
    // A copy would close the same handle a second time.
    Errors(const Errors&) = delete;
    Errors& operator=(const Errors&) = delete;
    std::string text() const { return fileText(file); }
    int lines() const {
        const std::string all = text();
        return static_cast<int>(std::count(all.begin(), all.end(), '\n'));
    }
    std::FILE* file;
};

// Three ticks match the three key sets of the recording below. The recording's name and the
// verdict are left at their defaults.
Entry entry(int32_t score, const std::string& pilot) {
    Entry made;
    made.score = score;
    made.pilot = pilot;
    made.ticks = 3;
    made.when = "2027-01-02 20:31";
    return made;
}

// The argument marks the recording: two games given different keys differ in content, so a test
// can tell whose recording it read back.
Replay::Game recording(uint8_t keys) {
    Replay::Game game;
    game.gameVersion = "0.1.0";
    game.keys = {keys, keys, 0};
    return game;
}

// rfind with position 0 matches just at the start of the name. Whatever follows the prefix is left
// open, so tests need not know how the suffix is made.
std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().filename().string().rfind("halloffame.txt.damaged-", 0) == 0) {
            found.push_back(file.path());
        }
    }
    return found;
}

TEST(HallOfFameStoreTest, AMissingTableIsEmptyAndADamagedOneIsSetAsideWithOneLine) {
    // Besides plain garbage there are a table cut off in the middle of an entry, another kind of
    // file, a later format and one above the size limit. The last needs its length given, since it
    // has a zero byte inside: 22 characters, the zero and "end\n" make 27. Without the length the
    // string would stop at the zero.
    const std::string cases[] = {
        "garbage\n",
        "korvash-hall-of-fame 1\nentry 50 left 1 10 2027-01-02 20:31 unche",
        "korvash-replay 1\ngame 0.1.0\n",
        "korvash-hall-of-fame 7\nend\n",
        std::string(HallOfFame::MAX_FILE_BYTES + 10, '\n'),
        std::string("korvash-hall-of-fame 1\0end\n", 27),
    };
    {
        // No table at all is the normal first start: empty result, no message.
        TempDir dir;
        Errors err;
        EXPECT_TRUE(Store(dir.path.string()).read(err.file).empty());
        EXPECT_EQ(err.text(), "");
    }
    for (const std::string& bytes : cases) {
        TempDir dir;
        dir.write(HallOfFame::TABLE_FILE, bytes);
        Errors err;
        const Store store(dir.path.string());
        EXPECT_TRUE(store.read(err.file).empty());
        // One line has to do for the player: it names the table's path and the name under which
        // the file was kept.
        EXPECT_EQ(err.lines(), 1) << err.text();
        EXPECT_NE(err.text().find(store.tablePath()), std::string::npos) << err.text();
        EXPECT_NE(err.text().find("kept as halloffame.txt.damaged-"), std::string::npos);
        const auto aside = asideFiles(dir.path);
        ASSERT_EQ(aside.size(), 1u);
        // The file is kept whole, also the one above the size limit, so nothing of a table this
        // game cannot read gets lost.
        EXPECT_EQ(contents(aside[0]), bytes);
        // Moved, not copied: the path is free for a new table.
        EXPECT_FALSE(std::filesystem::exists(store.tablePath()));
        // Set aside once: the next start finds no table and says nothing.
        Errors again;
        EXPECT_TRUE(store.read(again.file).empty());
        EXPECT_EQ(again.text(), "");
    }
}

TEST(HallOfFameStoreTest, KeepsEachGamesRecordingAndRemovesThoseOfGamesThatFallOff) {
    TempDir dir;
    // Neither "new" nor "korvash" exists yet, so the first add has to make both folders.
    const Store store((dir.path / "new" / "korvash").string());
    Errors err;
    // Eleven games, each better than the ones before, so each takes place 1. The eleventh pushes
    // out the 10, which leaves 110 down to 20.
    for (int32_t score = 10; score <= 110; score += 10) {
        const Store::Added added = store.add(entry(score, "p" + std::to_string(score)),
                                             recording(static_cast<uint8_t>(score)), err.file);
        ASSERT_EQ(added.error, "");
        EXPECT_EQ(added.place, 1);
    }
    const Table table = store.read(err.file);
    ASSERT_EQ(table.size(), HallOfFame::SIZE);
    EXPECT_EQ(table.front().score, 110);
    EXPECT_EQ(table.back().score, 20);
    std::size_t recordings = 0;
    for (const auto& file : std::filesystem::directory_iterator(store.folder())) {
        recordings += file.path().extension() == ".kvr" ? 1 : 0;
    }
    // Eleven recordings were written and ten remain: the one of the dropped game went with its
    // entry.
    EXPECT_EQ(recordings, HallOfFame::SIZE);
    Replay::Game game;
    ASSERT_EQ(HallOfFame::readRecording(store, table.front(), game), "");
    // The key value 110 was stored with the score 110, so this shows that the entry leads to its
    // own recording.
    EXPECT_EQ(game, recording(110));
    // A game that does not place writes nothing.
    const Store::Added low = store.add(entry(5, "low"), recording(1), err.file);
    // Not placing is no failure: the place is 0 and the error stays empty. A caller needs both to
    // tell it from a failed write, which also gives place 0.
    EXPECT_EQ(low.place, 0);
    EXPECT_EQ(low.error, "");
    EXPECT_EQ(store.read(err.file), table);
    EXPECT_EQ(err.text(), "");
}

// The scores 1, 11 to 41 and 5, 15 to 45 make ten games, just enough to fill the table. None can
// drop out by rank, so a missing score means that one copy wrote over the other's entry.
TEST(HallOfFameStoreTest, TwoCopiesEndingGamesAtOnceLoseNone) {
    TempDir dir;
    Errors err;
    auto copy = [&](int32_t first) {
        // Each thread has its own Store on the shared folder, as two running programs would, so no
        // object in memory can coordinate them.
        const Store store(dir.path.string());
        for (int32_t score = first; score < first + 50; score += 10) {
            const Store::Added added =
                store.add(entry(score, std::to_string(score)), recording(1), err.file);
            EXPECT_EQ(added.error, "");
        }
    };
    std::thread one(copy, 1);
    std::thread two(copy, 5);
    // Both threads use dir and err by reference, and the table is complete only when both are
    // done, so they are joined before it is read.
    one.join();
    two.join();
    const Table table = Store(dir.path.string()).read(err.file);
    std::vector<int32_t> scores;
    for (const Entry& kept : table) {
        scores.push_back(kept.score);
    }
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(scores, (std::vector<int32_t>{45, 41, 35, 31, 25, 21, 15, 11, 5, 1}));
}

TEST(HallOfFameStoreTest, AFailedWriteLeavesTheEarlierTableAndNoStrayRecording) {
    TempDir dir;
    Errors err;
    ASSERT_EQ(Store(dir.path.string()).add(entry(100, "first"), recording(1), err.file).error, "");
    const std::string before = contents(dir.path / HallOfFame::TABLE_FILE);
    // Each of the two writes of an add fails in turn. Whichever it is, the folder must look as if
    // the second game had never been added.
    for (const char* failing : {".kvr", ".txt"}) {
        const Store store(dir.path.string(), [&](const std::string& path, std::string_view bytes) {
            // The length is tested first: for a path under four characters the subtraction would
            // wrap round and substr would throw. Paths with another ending go to the real writer.
            if (path.size() >= 4 && path.substr(path.size() - 4) == failing) {
                return AtomicFile::Result{"No space left on device", true};
            }
            return AtomicFile::write(path, bytes);
        });
        const Store::Added added = store.add(entry(200, "second"), recording(2), err.file);
        // A score of 200 would have taken place 1 over the 100, but a game that could not be saved
        // reports no place.
        EXPECT_EQ(added.place, 0) << failing;
        EXPECT_NE(added.error.find("No space left on device"), std::string::npos) << added.error;
        EXPECT_NE(added.error.find(dir.path.string()), std::string::npos) << added.error;
        EXPECT_EQ(contents(dir.path / HallOfFame::TABLE_FILE), before) << failing;
        std::size_t recordings = 0;
        for (const auto& file : std::filesystem::directory_iterator(dir.path)) {
            recordings += file.path().extension() == ".kvr" ? 1 : 0;
        }
        // The one recording left is the first game's. When the table's write fails, the second
        // game's recording may not stay behind without an entry.
        EXPECT_EQ(recordings, 1u) << failing;
    }
}

#ifndef _WIN32
// The parent of the wanted folder is a plain file. The expected words are the POSIX system's text
// for that error, hence the guard against Windows.
TEST(HallOfFameStoreTest, AFolderThatCannotBeMadeSaysWhereAndWhy) {
    TempDir dir;
    const std::string file = dir.write("file", "x");
    Errors err;
    const Store::Added added =
        Store(file + "/korvash").add(entry(100, "p"), recording(1), err.file);
    EXPECT_EQ(added.place, 0);
    EXPECT_NE(added.error.find(file), std::string::npos) << added.error;
    EXPECT_NE(added.error.find("Not a directory"), std::string::npos) << added.error;
}
#endif

// Plays a "game" of `ticks` key sets through the recorder's observer, as the play state's
// ticks would, and announces its end.
void playGame(int ticks, int32_t score, PlayEvents::Ending ending, bool replay) {
    // The start is announced before the first tick and the end after the last, so listeners see
    // the key sets between the two.
    PlayEvents::announceGameStarted({replay});
    Input::setSource([](Input::Screen) -> Input::KeySet { return Input::KEYS_FIRE; });
    for (int i = 0; i < ticks; ++i) {
        Input::beginTick(Input::Screen::PLAY);
    }
    // The source is shared by the whole program, so it is taken away before the next game or test.
    Input::setSource(nullptr);
    PlayEvents::GameEnd end;
    end.ending = ending;
    end.score = score;
    end.ticks = ticks;
    end.replay = replay;
    PlayEvents::announceGameEnded(end);
}

TEST(HallOfFameKeeperTest, KeepsThePlayersGamesWithTheirRecordingsAndNoReplay) {
    TempDir dir;
    Errors err;
    const std::string folder = (dir.path / "korvash").string();
    ReplaySession::Recorder recorder("");
    // Made after the recorder, the folder and the error file it is given, so it is destroyed
    // before them.
    HallOfFame::Keeper keeper(folder, "", "anna", recorder, err.file);
    EXPECT_EQ(PlayEvents::askPlace(10), 1);
    playGame(40, 300, PlayEvents::Ending::DESTROYED, false);
    EXPECT_EQ(keeper.lastPlace(), 1);
    // This game and the next two must leave no entry: a replay, a game of no ticks and a game
    // without score. The first two would have led the table with 500 and 900.
    playGame(20, 500, PlayEvents::Ending::LEFT, true);
    playGame(0, 900, PlayEvents::Ending::LEFT, false);
    playGame(30, 0, PlayEvents::Ending::LEFT, false);
    playGame(25, 300, PlayEvents::Ending::CLOSED, false);
    // The closed game ties with the first at 300 and goes below it.
    EXPECT_EQ(keeper.lastPlace(), 2);
    ASSERT_EQ(keeper.table().size(), 2u);
    EXPECT_EQ(PlayEvents::askPlace(301), 1);
    // Both kept games have 300, so a third would come after them, while 301 would lead and 0 would
    // not enter.
    EXPECT_EQ(PlayEvents::askPlace(300), 3);
    EXPECT_EQ(PlayEvents::askPlace(0), 0);

    // A new Store reads the disk, which shows that the keeper's table in memory and the saved one
    // are the same.
    const Table table = HallOfFame::Store(folder).read(err.file);
    EXPECT_EQ(table, keeper.table());
    EXPECT_EQ(table[0].ending, PlayEvents::Ending::DESTROYED);
    EXPECT_EQ(table[0].ticks, 40);
    EXPECT_EQ(table[0].pilot, "anna");
    EXPECT_EQ(table[1].ending, PlayEvents::Ending::CLOSED);
    // The entry is already saved as OK, although this test never runs checkAll.
    EXPECT_EQ(table[0].verdict, HallOfFame::Verdict::OK);
    Replay::Game game;
    ASSERT_EQ(HallOfFame::readRecording(keeper.store(), table[0], game), "");
    // Exactly the forty key sets of the first game: nothing of the later games or the replay got
    // into its recording.
    EXPECT_EQ(game.keys, std::vector<uint8_t>(40, Input::KEYS_FIRE));
    EXPECT_EQ(HallOfFame::bestLine(table), "Best: 300 by anna");
    EXPECT_EQ(err.text(), "");
}

TEST(HallOfFameKeeperTest, WithoutAFolderPlayGoesOnAndOneLineSaysWhereAndWhy) {
    TempDir dir;
    const std::string file = dir.write("file", "x");
    Errors err;
    ReplaySession::Recorder recorder("");
    {
        // Each keeper has a block of its own, so the first is gone before the second hears its
        // game.
        HallOfFame::Keeper keeper(file + "/korvash", "", "anna", recorder, err.file);
        playGame(10, 300, PlayEvents::Ending::LEFT, false);
        // A second game that cannot be saved adds no second line: the count at the end allows one
        // for each keeper.
        playGame(10, 400, PlayEvents::Ending::LEFT, false);
        // This run still counts both games for the banners.
        EXPECT_EQ(keeper.placeFor(350), 2);
    }
    {
        // The caller passes the reason why there is no folder, and the keeper's message has to
        // repeat it.
        HallOfFame::Keeper keeper("", "neither XDG_DATA_HOME nor HOME names a folder", "anna",
                                  recorder, err.file);
        playGame(10, 300, PlayEvents::Ending::LEFT, false);
    }
    EXPECT_EQ(err.lines(), 2) << err.text();
    EXPECT_NE(err.text().find(file), std::string::npos) << err.text();
    EXPECT_NE(err.text().find("neither XDG_DATA_HOME nor HOME"), std::string::npos);
}

// A golden game of the source tree, replayed headless to learn how it ends.
struct Golden {
    Replay::Game game;
    PlayEvents::GameEnd end;
};

Golden golden(const char* name) {
    Golden made;
    std::string warning;
    const std::string path = std::string(KORVASH_SOURCE_DIR) + "/tests/replays/" + name;
    // Not an ASSERT, because those macros return without a value and this function returns one.
    EXPECT_EQ(ReplaySession::load(path, made.game, warning), "");
    struct Taker : PlayEvents::Listener {
        void gameEnded(const PlayEvents::GameEnd& end) override { taken = end; }
        PlayEvents::GameEnd taken;
    } taker;
    // The ending arrives through the announcement, so the listener must be in place before the
    // replay runs. It is a local object and has to be taken off again before the function returns.
    PlayEvents::subscribe(&taker);
    ReplaySession::playHeadless(made.game, false);
    PlayEvents::unsubscribe(&taker);
    made.end = taker.taken;
    return made;
}

TEST(HallOfFameCheckTest, ARecordingVerifiesOnlyWhenItReplaysToItsEntry) {
    const Golden lost = golden("dies_early.kvr");
    ASSERT_EQ(lost.end.ending, PlayEvents::Ending::DESTROYED);
    const HallOfFame::Here now = HallOfFame::here();
    // Score, ticks and ending come from the replay itself, so the unchanged entry is bound to
    // match and each case departs from it in one point.
    Entry base = entry(lost.end.score, "p");
    base.ticks = lost.end.ticks;
    base.ending = PlayEvents::Ending::DESTROYED;
    struct Case {
        const char* what;
        int32_t scoreChange;
        int ticksChange;
        PlayEvents::Ending ending;
        uint64_t dataChange;
        HallOfFame::Verdict verdict;
    };
    using HallOfFame::Verdict;
    using PlayEvents::Ending;
    // CLOSED passes although the replay ends in DESTROYED, while LEFT does not: the entry's ending
    // must match unless the program was closed. One tick less is enough to fail.
    const Case cases[] = {
        {"as played", 0, 0, Ending::DESTROYED, 0, Verdict::OK},
        {"the program closed during it", 0, 0, Ending::CLOSED, 0, Verdict::OK},
        {"another score", 10, 0, Ending::DESTROYED, 0, Verdict::FAILS},
        {"another length", 0, -1, Ending::DESTROYED, 0, Verdict::FAILS},
        {"another ending", 0, 0, Ending::LEFT, 0, Verdict::FAILS},
        {"other level files", 0, 0, Ending::DESTROYED, 1, Verdict::FAILS},
    };
    for (const Case& c : cases) {
        Entry checked = base;
        checked.score += c.scoreChange;
        checked.ticks += c.ticksChange;
        checked.ending = c.ending;
        Replay::Game game = lost.game;
        // Keys, score, ticks and ending still agree here, so the failing case shows that the hash
        // of the level files counts by itself.
        game.dataHash += c.dataChange;
        EXPECT_EQ(HallOfFame::replayVerdict(checked, game, now), c.verdict) << c.what;
    }
}

TEST(HallOfFameCheckTest, OldEntriesAreCheckedOnceAndAMissingRecordingOnlyLosesTheWatch) {
    const Golden won = golden("stage_clear.kvr");
    TempDir dir;
    const Store store(dir.path.string());
    Entry good = entry(won.end.score, "good");
    good.ticks = won.end.ticks;
    good.ending = won.end.ending;
    good.recording = "good.kvr";
    // Each copy lowers the score by one, which keeps the table best first. Only the first entry
    // has the score its recording really reaches.
    Entry changed = good;
    changed.pilot = "changed";
    changed.score -= 1;
    changed.recording = "changed.kvr";
    Entry gone = changed;
    gone.pilot = "gone";
    gone.score -= 1;
    gone.recording = "gone.kvr";
    Entry broken = gone;
    broken.pilot = "broken";
    broken.score -= 1;
    broken.recording = "broken.kvr";
    // The second entry gets the same sound recording as the first, so only its score can make it
    // fail. For the third no file is written, and the fourth's breaks off in the middle of a line.
    dir.write("good.kvr", Replay::format(won.game));
    dir.write("changed.kvr", Replay::format(won.game));
    dir.write("broken.kvr", "korvash-replay 1\ngame");
    Table table = {good, changed, gone, broken};
    EXPECT_TRUE(HallOfFame::checkAll(table, store));
    EXPECT_EQ(table[0].verdict, HallOfFame::Verdict::OK);
    EXPECT_EQ(table[1].verdict, HallOfFame::Verdict::FAILS);
    // A recording that is missing or damaged proves nothing about the score, so the entry stays
    // unchecked and is not failed.
    EXPECT_EQ(table[2].verdict, HallOfFame::Verdict::UNCHECKED);
    EXPECT_EQ(table[3].verdict, HallOfFame::Verdict::UNCHECKED);
    // A second pass settles nothing new and says so, even with two entries still unchecked.
    EXPECT_FALSE(HallOfFame::checkAll(table, store));
    // A readable recording is not enough to be watched: the second entry has one, but its verdict
    // is FAILS.
    const bool watch[] = {true, false, false, false};
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(HallOfFame::watchable(store, table[i]), watch[i]) << table[i].pilot;
    }
    Replay::Game game;
    EXPECT_EQ(HallOfFame::readRecording(store, gone, game), "missing");
    // Just the start is compared, since the parser's own message follows it.
    EXPECT_EQ(HallOfFame::readRecording(store, broken, game).rfind("damaged: ", 0), 0u);
}

} // namespace
