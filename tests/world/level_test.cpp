/*
 * Checks how the play state turns text grids into enemies, power-ups and props, and how it builds
 * and clears a whole level. Small grids are written to a temporary file and go straight through
 * createLevel or createProps; the loading tests set up a folder of level files and call loadLevel
 * from inside it. The pools, the bitmap registry and the message and audio records are shared, so
 * they carry over from one case to the next unless emptied. That is why the loops clean up after
 * each row and the fixtures after each test.
 */
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "levelfixture.h"
#include "shell/seams.h"
#include "sprites/cylops.h"
#include "sprites/gamebackground.h"
#include "sprites/ship.h"
#include "world/updownfireaction.h"

namespace {

using levelfixture::Placed;

class LevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        levelfixture::registerSheets();
        Seams::clearMessages();
        Audio::resetRecord();
    }
    void TearDown() override {
        // Runs after every test, also those that loaded nothing or have already unloaded, so
        // unloadLevel(1) has to work on an empty state. It comes before the release of the shared
        // sheets and pools.
        state.unloadLevel(1);
        levelfixture::releaseEverything();
        Seams::clearMessages();
        Audio::resetRecord();
    }

    // Reads `text` as a level or a props file through the play state's reader.
    void readLevel(const std::string& text) {
        PACKFILE* file = pack_fopen(dir.write("grid.txt", text).c_str(), "r");
        // A fatal assertion in a helper leaves only the helper: the calling test goes on and
        // compares pools that were not filled.
        ASSERT_NE(file, nullptr);
        // The second argument is the reason to report when the file is null; with an open file
        // there is none to give.
        state.createLevel(file, "");
        pack_fclose(file);
    }
    void readProps(const std::string& text) {
        PACKFILE* file = pack_fopen(dir.write("grid.txt", text).c_str(), "r");
        ASSERT_NE(file, nullptr);
        state.createProps(file, "");
        pack_fclose(file);
    }

    TempDir dir;
    PlayState state;
};

// One grid text with the objects it must produce, each given as its character, x and y. Level and
// props tests share the type.
struct GridCase {
    const char* what;
    std::string text;
    std::vector<Placed> placed; // enemies in pool order, then power-ups in pool order
};

// Column c, line r: (c * 32, r * 24).
std::string overLongLevelLine() {
    std::string line(511, ' '); // B in column 510, the last one read
    line.front() = 'O';
    line.back() = 'B';
    line += "OOOOOOOOOO"; // columns 511 on are ignored
    // The B after the break must land in row 1, at y 24. Were the ignored tail read as a line of
    // its own, B would slip to row 2, at y 48.
    return line + "\nB\n";
}

const GridCase LEVEL_CASES[] = {
    {"spaces only", "        \n   \n", {}},
    {"O, two spaces, B", "O  B", {{'O', 0, 0}, {'B', 96, 0}}},
    {"P in column 10 of line 2", "\n\n          P\n", {{'P', 320, 48}}},
    {"empty lines are rows", "O\n\n\nB\n", {{'O', 0, 0}, {'B', 0, 72}}},
    {"LF", "O\n\n B\n", {{'O', 0, 0}, {'B', 32, 48}}},
    {"CR LF gives the same", "O\r\n\r\n B\r\n", {{'O', 0, 0}, {'B', 32, 48}}},
    {"lone CR gives the same", "O\r\r B", {{'O', 0, 0}, {'B', 32, 48}}},
    {"unknown characters keep their columns", "xo#p O~B", {{'O', 160, 0}, {'B', 224, 0}}},
    {"a byte outside ASCII is one unknown character", "\xE9\xE9O", {{'O', 64, 0}}},
    {"a tab is one unknown character", "\tO", {{'O', 32, 0}}},
    {"file order into the pools",
     "B O P\nO B P",
     {{'B', 0, 0}, {'O', 64, 0}, {'O', 0, 24}, {'B', 64, 24}, {'P', 128, 0}, {'P', 128, 24}}},
    {"every kind", "SsPOB", {{'S', 0, 0}, {'s', 32, 0}, {'O', 96, 0}, {'B', 128, 0}, {'P', 64, 0}}},
    {"no lines", "", {}},
    {"over-long line stays one row",
     overLongLevelLine(),
     {{'O', 0, 0}, {'B', 510 * 32, 0}, {'B', 0, 24}}},
};

TEST_F(LevelTest, LevelGridPlacesEnemiesAndPowerUps) {
    for (const GridCase& c : LEVEL_CASES) {
        readLevel(c.text);
        EXPECT_EQ(levelfixture::levelPools(), c.placed) << c.what;
        // Without this the next case would find this one's objects in the pools. The release takes
        // the sheets along, so they are registered again before anything is built from them.
        levelfixture::releaseEverything();
        levelfixture::registerSheets();
    }
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Seams::messagesShown().empty()) << Seams::messagesShown().front();
}

TEST_F(LevelTest, PowerUpsOfTheLevelFile) {
    readLevel("  P");
    // Fatal, because the next line indexes the pool.
    ASSERT_EQ(PowerUp::powerUpPool.size(), 1u);
    PowerUp* powerUp = PowerUp::powerUpPool[0].get();
    EXPECT_EQ(powerUp->getWidth(), 32);
    EXPECT_EQ(powerUp->getHeight(), 32);
    EXPECT_EQ(powerUp->getSpeed(), 2);
    EXPECT_TRUE(powerUp->isActive());
}

std::string overLongPropsLine() {
    // The props reader keeps 254 characters of a line, where the level reader keeps 511, so J
    // stands at x 253 * 32 = 8096 and the four j after it must not appear.
    std::string line = std::string(253, ' ') + "J"; // column 253, the last one read
    line += "jjjj";
    return line + "\r\nj";
}

// The same grid rules with the props alphabet: only J and j place something, and the level file's
// letters just take up their columns.
const GridCase PROPS_CASES[] = {
    {"J, space, j", "J j", {{'J', 0, 0}, {'j', 64, 0}}},
    {"P and the enemies mean nothing here", "P p O B S s x", {}},
    {"CR LF and empty lines", "\r\n\r\n J\r\n", {{'J', 32, 48}}},
    {"file order", " j\nJ", {{'j', 32, 0}, {'J', 0, 24}}},
    {"no lines", "", {}},
    {"over-long line stays one row", overLongPropsLine(), {{'J', 253 * 32, 0}, {'j', 0, 24}}},
};

TEST_F(LevelTest, PropsGridPlacesProps) {
    for (const GridCase& c : PROPS_CASES) {
        readProps(c.text);
        EXPECT_EQ(levelfixture::propPool(), c.placed) << c.what;
        EXPECT_TRUE(EnemyFactory::enemyPool.empty()) << c.what;
        EXPECT_TRUE(PowerUp::powerUpPool.empty()) << c.what;
        // Clearing this pool is enough between cases, since the two others were just seen to be
        // empty; the sheets stay registered.
        PropFactory::clearPool();
    }
}

TEST_F(LevelTest, MissingFilesAreReportedWithTheGivenReasonAndPlaceNothing) {
    // Whatever errno holds by the time of the message is not the reason.
    errno = EISDIR;
    // A null file stands for one that did not open. The message must carry the text passed in, not
    // one looked up from errno at this point.
    state.createLevel(nullptr, "No such file or directory");
    state.createProps(nullptr, "Not a regular file");
    EXPECT_EQ(Seams::messagesShown(),
              (std::vector<std::string>{"COULD NOT CREATE LEVEL!: No such file or directory",
                                        "COULD NOT CREATE PROPS!: Not a regular file"}));
    EXPECT_TRUE(levelfixture::levelPools().empty());
    EXPECT_TRUE(PropFactory::propPool.empty());
}

// loadLevel and unloadLevel on a folder of fixture level files.
class LoadLevelTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        // In this grid O is at column 0, P at column 2 and B at column 2 of the second line,
        // giving two enemies and one power-up. The props file gives two props.
        dir.write("levels/level_01.lvl", "O P\n  B\n");
        dir.write("levels/props_01.kvp", "J\n j\n");
        std::filesystem::create_directories(dir.path / "graphics");
        BITMAP* tile = create_bitmap(64, 48);
        clear_to_color(tile, makecol(10, 20, 30));
        // loadLevel has to read the background from disk, so the tile is saved and the copy in
        // memory destroyed; its width of 64 identifies it later.
        save_bitmap((dir.path / "graphics/bg.bmp").string().c_str(), tile, nullptr);
        destroy_bitmap(tile);
        // The stage song as init() would have loaded it: any song object will do.
        stageSong = static_cast<MIDI*>(std::calloc(1, sizeof(MIDI)));
        SoundManager::addMIDI(MIDI_STAGE1, stageSong);
        // Entered only when all files are in place. loadLevel takes just a number, so its relative
        // paths resolve against this folder.
        cwd = std::make_unique<ScopedWorkingDir>(dir.path);
    }
    void TearDown() override {
        // Leaves the folder first, so the base clean-up runs in the original directory.
        cwd.reset();
        LevelTest::TearDown();
    }

    // Kept only so that its address can be compared with the level's music.
    MIDI* stageSong = nullptr;
    std::unique_ptr<ScopedWorkingDir> cwd;
};

TEST_F(LoadLevelTest, BuildsTheWholeLevel) {
    Ship ship(0, 240, 50, 40, 3, 15, 1000, STATUS_ALIVE, 150);
    PlayState::ship = &ship;
    state.loadLevel(1);
    // The ship lives on this test's stack. Clearing the static pointer now means a fatal assertion
    // further down cannot leave it dangling; the boss's action keeps its own pointer, checked
    // below.
    PlayState::ship = nullptr;

    EXPECT_EQ(levelfixture::levelPools(),
              (std::vector<Placed>{{'O', 0, 0}, {'B', 64, 24}, {'P', 64, 0}}));
    EXPECT_EQ(levelfixture::propPool(), (std::vector<Placed>{{'J', 0, 0}, {'j', 32, 24}}));
    EXPECT_EQ(state.getBossStartX(), 6000);
    EXPECT_EQ(state.getTickCount(), 0);
    EXPECT_EQ(state.getLevelMusic(), stageSong);
    EXPECT_EQ(Audio::record().midiStarted, 0) << "run() starts the song, not the loading";

    ASSERT_NE(state.getBackground(), nullptr);
    EXPECT_EQ(state.getBackground()->getScrollOffset(), 640);
    EXPECT_EQ(state.getBackground()->getScrollSpeed(), 1);
    ASSERT_TRUE(BitmapManager::lookupBitmap(BMP_BACKGROUND));
    EXPECT_EQ(BitmapManager::getBitmap(BMP_BACKGROUND)->w, 64);

    auto* boss = dynamic_cast<Cyclops*>(state.getBoss());
    ASSERT_NE(boss, nullptr);
    // The boss waits at the very x that getBossStartX() reports, so the two values have to change
    // together.
    EXPECT_EQ(boss->x, 6000);
    EXPECT_EQ(boss->y, 240);
    EXPECT_EQ(boss->getWidth(), 50);
    EXPECT_EQ(boss->getHeight(), 50);
    EXPECT_EQ(boss->getSpeed(), 1);
    EXPECT_EQ(boss->getLife(), 1000);
    EXPECT_TRUE(boss->isAlive());
    auto* action = dynamic_cast<UpDownFireAction*>(boss->getAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getOwner(), boss);
    EXPECT_EQ(action->getTarget(), &ship);
    EXPECT_TRUE(Seams::messagesShown().empty());

    state.unloadLevel(1);
    EXPECT_EQ(Audio::record().midiStopped, 1);
    EXPECT_TRUE(EnemyFactory::enemyPool.empty());
    // clear() alone would keep a vector's storage. A capacity of 0 shows that the memory was given
    // back as well, and the same holds for the other pools.
    EXPECT_EQ(EnemyFactory::enemyPool.capacity(), 0u);
    EXPECT_TRUE(PowerUp::powerUpPool.empty());
    EXPECT_EQ(PowerUp::powerUpPool.capacity(), 0u);
    EXPECT_TRUE(PropFactory::propPool.empty());
    EXPECT_EQ(PropFactory::propPool.capacity(), 0u);
    EXPECT_EQ(state.getBoss(), nullptr);
    EXPECT_EQ(state.getBackground(), nullptr);
}

TEST_F(LoadLevelTest, UnloadingEmptiesTheProjectilePoolToo) {
    state.loadLevel(1);
    for (int i = 0; i < 3; ++i) {
        // The pool holds unique_ptrs, so it takes ownership of the raw pointer and emptying it
        // deletes the shots.
        ProjectileFactory::projectilePool.emplace_back(
            ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 0, false));
    }
    state.unloadLevel(1);
    EXPECT_TRUE(ProjectileFactory::projectilePool.empty());
    EXPECT_EQ(ProjectileFactory::projectilePool.capacity(), 0u);
}

TEST_F(LoadLevelTest, FilesThatDoNotOpenAreReportedWithTheirReasonAndTheRestIsBuilt) {
    struct Row {
        const char* missing;
        bool folderInstead; // a folder of that name stands where the file should be
        std::string message;
        // Counts the enemy pool only: O and B make 2, while P goes to the power-ups.
        size_t enemies;
        size_t props;
    };
    const Row rows[] = {
        {"levels/level_01.lvl", false, "COULD NOT CREATE LEVEL!: No such file or directory", 0, 2},
        {"levels/props_01.kvp", false, "COULD NOT CREATE PROPS!: No such file or directory", 2, 0},
        {"levels/level_01.lvl", true, "COULD NOT CREATE LEVEL!: Is a directory", 0, 2},
        {"levels/props_01.kvp", true, "COULD NOT CREATE PROPS!: Is a directory", 2, 0},
    };
    for (const Row& row : rows) {
        // The row before has removed a file or put a folder in its place, so the whole folder is
        // built afresh; a leftover folder would stop the file of that name from being written.
        std::filesystem::remove_all(dir.path / "levels");
        dir.write("levels/level_01.lvl", "O P\n  B\n");
        dir.write("levels/props_01.kvp", "J\n j\n");
        // The file has to go in both variants, since a folder cannot be created while a file holds
        // its name.
        std::filesystem::remove(dir.path / row.missing);
        if (row.folderInstead) {
            std::filesystem::create_directory(dir.path / row.missing);
        }
        Seams::clearMessages();
        state.loadLevel(1);
        // Exactly one message: the other file still opens, and the counts below show that its
        // objects were placed.
        EXPECT_EQ(Seams::messagesShown(), (std::vector<std::string>{row.message})) << row.missing;
        EXPECT_EQ(EnemyFactory::enemyPool.size(), row.enemies) << row.missing;
        EXPECT_EQ(PropFactory::propPool.size(), row.props) << row.missing;
        EXPECT_NE(state.getBackground(), nullptr) << row.missing;
        EXPECT_NE(state.getBoss(), nullptr) << row.missing;
        // Otherwise this row's enemies and props would be counted again in the next.
        state.unloadLevel(1);
    }
}

TEST_F(LoadLevelTest, EmptyLevelFileStillBuildsTheRest) {
    // Replaces the fixture's grid. A file that opens but holds no lines is no error, unlike a
    // missing one, so nothing may be reported.
    dir.write("levels/level_01.lvl", "");
    state.loadLevel(1);
    EXPECT_TRUE(levelfixture::levelPools().empty());
    EXPECT_EQ(PropFactory::propPool.size(), 2u);
    EXPECT_NE(state.getBackground(), nullptr);
    EXPECT_NE(state.getBoss(), nullptr);
    EXPECT_TRUE(Seams::messagesShown().empty());
}

TEST_F(LoadLevelTest, OtherLevelNumbersDoNothing) {
    std::filesystem::remove_all(dir.path / "levels"); // opening a file would say so
    state.loadLevel(2);
    EXPECT_EQ(state.getBoss(), nullptr);
    EXPECT_EQ(state.getBackground(), nullptr);
    EXPECT_EQ(state.getLevelMusic(), nullptr);
    EXPECT_EQ(state.getBossStartX(), 0);
    EXPECT_TRUE(Seams::messagesShown().empty());
    // The tile still lies in the graphics folder, so a missing bitmap means that loading was not
    // attempted.
    EXPECT_FALSE(BitmapManager::lookupBitmap(BMP_BACKGROUND));

    // Put in by hand, so there is something that unloadLevel(2) could wrongly remove; the
    // fixture's unloadLevel(1) clears it afterwards.
    PowerUp::powerUpPool.push_back(std::make_unique<PowerUp>(0, 0, 32, 32, 2, true));
    state.unloadLevel(2);
    EXPECT_EQ(PowerUp::powerUpPool.size(), 1u);
    EXPECT_EQ(Audio::record().midiStopped, 0);
}

} // namespace
