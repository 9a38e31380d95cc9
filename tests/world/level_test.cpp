/*
 * Checks how PlayState turns grid files and stage rows into a level and how it takes the level
 * down again. The grid tests write text to a temporary file, hand the opened file to createLevel
 * or createProps, and read the static pools back as kind and position. The LoadLevelTest tests go
 * through loadLevel and unloadLevel by stage number, inside a game folder they write themselves,
 * and also look at the boss, backdrop, song and messages. Pools, registries, messages and the
 * audio record outlive a test, so the fixtures reset them, and tests that load repeatedly must
 * empty the pools between rounds.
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
#include "world/stagetable.h"
#include "world/updownfireaction.h"

namespace {

using levelfixture::Placed;

// Gives each test a play state, a temporary folder and registered sheets, with the message and
// audio records emptied before and after.
class LevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        levelfixture::registerSheets();
        Seams::clearMessages();
        Audio::resetRecord();
    }
    void TearDown() override {
        // Runs after every test, including those that loaded nothing or have already unloaded, so
        // unloading stage 1 has to stand being called again. It comes before the release of the
        // sheets the level was built with.
        state.unloadLevel(1);
        levelfixture::releaseEverything();
        Seams::clearMessages();
        Audio::resetRecord();
    }

    // Reads `text` as a level or a props file through the play state's reader.
    void readLevel(const std::string& text) {
        PACKFILE* file = pack_fopen(dir.write("grid.txt", text).c_str(), "r");
        // In a helper, a failed ASSERT returns from the helper only. The calling test carries on
        // and then fails on its pools.
        ASSERT_NE(file, nullptr);
        state.createLevel(file, "");
        // Closing the file is left to the caller; createLevel and createProps only read from it.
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

struct GridCase {
    const char* what;
    std::string text;
    // For the props cases this holds the props in pool order instead.
    std::vector<Placed> placed; // enemies in pool order, then power-ups in pool order
};

// Column c, line r: (c * 32, r * 24).
std::string overLongLevelLine() {
    // The 511 characters fill columns 0 to 510, so the closing 'B' lands at x = 510 * 32 = 16320.
    // The surplus 'O's must neither appear nor start a row of their own: the 'B' on the next line
    // has to come out at y = 24, not lower.
    std::string line(511, ' '); // B in column 510, the last one read
    line.front() = 'O';
    line.back() = 'B';
    line += "OOOOOOOOOO"; // columns 511 on are ignored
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
        // Reading adds to the pools, so without this the next case would also see the sprites of
        // this one. The release takes the sheets along, hence the new registration.
        levelfixture::releaseEverything();
        levelfixture::registerSheets();
    }
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Seams::messagesShown().empty()) << Seams::messagesShown().front();
}

TEST_F(LevelTest, PowerUpsOfTheLevelFile) {
    readLevel("  P");
    // ASSERT, since the next line indexes the pool.
    ASSERT_EQ(PowerUp::powerUpPool.size(), 1u);
    PowerUp* powerUp = PowerUp::powerUpPool[0].get();
    EXPECT_EQ(powerUp->getWidth(), 32);
    EXPECT_EQ(powerUp->getHeight(), 32);
    EXPECT_EQ(powerUp->getSpeed(), 2);
    EXPECT_TRUE(powerUp->isActive());
}

std::string overLongPropsLine() {
    std::string line = std::string(253, ' ') + "J"; // column 253, the last one read
    line += "jjjj";
    return line + "\r\nj";
}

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
        // A props file must leave the other two pools alone even when it holds their letters, as
        // the second case does.
        EXPECT_TRUE(EnemyFactory::enemyPool.empty()) << c.what;
        EXPECT_TRUE(PowerUp::powerUpPool.empty()) << c.what;
        // Emptying the prop pool is enough between cases here; the sheets stay registered.
        PropFactory::clearPool();
    }
}

TEST_F(LevelTest, MissingFilesAreReportedWithTheGivenReasonAndPlaceNothing) {
    // Whatever errno holds by the time of the message is not the reason.
    errno = EISDIR;
    // A null file means it could not be opened. The text passed along with it must appear in the
    // message, and it differs from what errno says at this point.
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
        // The base goes first, because it registers the sheets and clears the records that the
        // rest of this setup builds on.
        LevelTest::SetUp();
        // Places 'O' at (0, 0), 'P' at (64, 0) and 'B' at (64, 24): two enemies and one power-up,
        // the numbers the tests below count on.
        dir.write("levels/level_01.lvl", "O P\n  B\n");
        dir.write("levels/props_01.kvp", "J\n j\n");
        // save_bitmap does not create folders, so this one has to exist before the backdrops are
        // written.
        std::filesystem::create_directories(dir.path / "graphics");
        BITMAP* tile = create_bitmap(64, 48);
        clear_to_color(tile, makecol(10, 20, 30));
        save_bitmap((dir.path / "graphics/bg.bmp").string().c_str(), tile, nullptr);
        destroy_bitmap(tile);
        // The stage song as init() would have loaded it: any song object will do.
        stageSong = static_cast<MIDI*>(std::calloc(1, sizeof(MIDI)));
        SoundManager::addMIDI(MIDI_STAGE1, stageSong);
        // Every later stage's backdrop, for a stage loaded with only its grid files written.
        for (const Stage& stage : StageTable::all()) {
            // Rows that share the first stage's backdrop are skipped, so the tile saved above is
            // not overwritten.
            if (stage.backdrop != StageTable::STAGES[0].backdrop) {
                BITMAP* other = create_bitmap(64, 48);
                clear_bitmap(other);
                save_bitmap((dir.path / stage.backdrop).string().c_str(), other, nullptr);
                destroy_bitmap(other);
            }
        }
        // From here on the relative paths in the stage table lead into the temporary folder.
        cwd = std::make_unique<ScopedWorkingDir>(dir.path);
    }
    void TearDown() override {
        // Leaves the temporary folder before the base takes the rest down.
        cwd.reset();
        LevelTest::TearDown();
    }

    MIDI* stageSong = nullptr;
    // Held by pointer so that the directory changes only at the end of SetUp and can be changed
    // back at a chosen moment in TearDown.
    std::unique_ptr<ScopedWorkingDir> cwd;
};

TEST_F(LoadLevelTest, BuildsTheWholeLevel) {
    Ship ship(0, 240, 50, 40, 3, 15, 1000, STATUS_ALIVE, 150);
    // Has to be set before loadLevel, which hands the ship of that moment to the boss's action as
    // its target. The target is checked further down, after this pointer has been cleared again.
    PlayState::ship = &ship;
    state.loadLevel(1);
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
    // 64 is the width of the tile SetUp saved, which shows that the backdrop came from the game
    // folder.
    EXPECT_EQ(BitmapManager::getBitmap(BMP_BACKGROUND)->w, 64);

    auto* boss = dynamic_cast<Cyclops*>(state.getBoss());
    ASSERT_NE(boss, nullptr);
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

    // Called here and not left to TearDown, so that the results of unloading can be checked.
    state.unloadLevel(1);
    EXPECT_EQ(Audio::record().midiStopped, 1);
    EXPECT_TRUE(EnemyFactory::enemyPool.empty());
    // clear() alone would leave the capacity as it was. Zero means that unloading gives back the
    // pool's storage as well as its sprites.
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
        // Loading places no projectiles, so three are added by hand to give unloading something to
        // remove.
        ProjectileFactory::projectilePool.emplace_back(
            ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 0, false));
    }
    state.unloadLevel(1);
    EXPECT_TRUE(ProjectileFactory::projectilePool.empty());
    EXPECT_EQ(ProjectileFactory::projectilePool.capacity(), 0u);
}

// Every stage's files alike: the first stage's messages give the reason, a later stage's
// name the file before it.
TEST_F(LoadLevelTest, FilesThatDoNotOpenAreReportedWithTheirReasonAndTheRestIsBuilt) {
    struct Row {
        bool level;         // the level file is the one missing; else the props file
        bool folderInstead; // a folder of that name stands where the file should be
        const char* reason;
    };
    const Row rows[] = {
        {true, false, "No such file or directory"},
        {false, false, "No such file or directory"},
        {true, true, "Is a directory"},
        {false, true, "Is a directory"},
    };
    // Each stage goes through all four rows, with exactly one of its two files unusable each time.
    // The message must name that one, and everything that does not depend on it must still be
    // built.
    for (int level = 1; level <= StageTable::COUNT; ++level) {
        const Stage& stage = StageTable::STAGES[level - 1];
        for (const Row& row : rows) {
            const char* missing = row.level ? stage.levelFile : stage.propsFile;
            const std::string what = std::string(missing) + (row.folderInstead ? " (folder)" : "");
            // The row before may have left a folder under a file's name, which would be in the way
            // of writing the file, so the whole folder is started afresh.
            std::filesystem::remove_all(dir.path / "levels");
            dir.write(stage.levelFile, "O P\n  B\n");
            dir.write(stage.propsFile, "J\n j\n");
            std::filesystem::remove(dir.path / missing);
            if (row.folderInstead) {
                std::filesystem::create_directory(dir.path / missing);
            }
            // For stage 1 with no level file this gives "COULD NOT CREATE LEVEL!: No such file or
            // directory". For later stages the file's path and a colon stand before the reason.
            const std::string message =
                std::string(row.level ? "COULD NOT CREATE LEVEL!: " : "COULD NOT CREATE PROPS!: ") +
                (level == 1 ? "" : std::string(missing) + ": ") + row.reason;
            Seams::clearMessages();
            state.loadLevel(level);
            EXPECT_EQ(Seams::messagesShown(), (std::vector<std::string>{message})) << what;
            // The 'P' goes into the power-up pool, so a readable level file counts as two enemies
            // here, not three.
            EXPECT_EQ(EnemyFactory::enemyPool.size(), row.level ? 0u : 2u) << what;
            EXPECT_EQ(PropFactory::propPool.size(), row.level ? 2u : 0u) << what;
            EXPECT_NE(state.getBackground(), nullptr) << what;
            EXPECT_NE(state.getBoss(), nullptr) << what;
            // Unloading in each round keeps the counts of the next row from including this one's
            // sprites.
            state.unloadLevel(level);
        }
    }
}

TEST_F(LoadLevelTest, EmptyLevelFileStillBuildsTheRest) {
    // An empty file is a valid level with nothing in it. Unlike a missing one it gives no message.
    dir.write("levels/level_01.lvl", "");
    state.loadLevel(1);
    EXPECT_TRUE(levelfixture::levelPools().empty());
    EXPECT_EQ(PropFactory::propPool.size(), 2u);
    EXPECT_NE(state.getBackground(), nullptr);
    EXPECT_NE(state.getBoss(), nullptr);
    EXPECT_TRUE(Seams::messagesShown().empty());
}

TEST_F(LoadLevelTest, NumbersNoStageHasDoNothing) {
    std::filesystem::remove_all(dir.path / "levels"); // opening a file would say so
    // The numbers on either side of the valid range 1 to COUNT, and a negative one.
    for (const int level : {0, -1, StageTable::COUNT + 1}) {
        state.loadLevel(level);
        EXPECT_EQ(state.getBoss(), nullptr) << level;
        EXPECT_EQ(state.getBackground(), nullptr) << level;
        EXPECT_EQ(state.getLevelMusic(), nullptr) << level;
        EXPECT_EQ(state.getBossStartX(), 0) << level;
        EXPECT_TRUE(Seams::messagesShown().empty()) << level;
        EXPECT_FALSE(BitmapManager::lookupBitmap(BMP_BACKGROUND)) << level;

        // A marker for the unloading that follows: with a number no stage has, it must return
        // without touching the pools or stopping the music, so this power-up has to survive.
        PowerUp::powerUpPool.push_back(std::make_unique<PowerUp>(0, 0, 32, 32, 2, true));
        state.unloadLevel(level);
        EXPECT_EQ(PowerUp::powerUpPool.size(), 1u) << level;
        EXPECT_EQ(Audio::record().midiStopped, 0) << level;
        // Removes the marker, so that the next number again starts from an empty pool.
        PowerUp::powerUpPool.clear();
    }
}

// Each stage is built from its own row: its files, its backdrop (which replaces the stage
// before's under the one key), its songs and its boss's strength.
TEST_F(LoadLevelTest, EveryStageIsBuiltFromItsOwnRow) {
    Ship ship(0, 240, 50, 40, 3, 15, 1000, STATUS_ALIVE, 150);
    PlayState::ship = &ship;
    std::vector<MIDI*> songs;
    // The files and songs of all stages are prepared before any is loaded, so a stage built from
    // the wrong row finds usable files and is given away by its counts and sizes, not by an error.
    for (int i = 0; i < StageTable::COUNT; ++i) {
        const Stage& stage = StageTable::STAGES[i];
        // Stage n has n asteroids and n props, and a backdrop 32 x n pixels wide.
        dir.write(stage.levelFile, std::string(static_cast<size_t>(i + 1), 'O'));
        dir.write(stage.propsFile, std::string(static_cast<size_t>(i + 1), 'J'));
        BITMAP* tile = create_bitmap(32 * (i + 1), 48);
        clear_bitmap(tile);
        save_bitmap((dir.path / stage.backdrop).string().c_str(), tile, nullptr);
        destroy_bitmap(tile);
        for (MIDIKeys key : {stage.songKey, stage.bossSongKey}) {
            // SetUp has already registered one song, and rows may share a key, so a song is added
            // only where its key is still free.
            if (!SoundManager::lookupMIDI(key)) {
                SoundManager::addMIDI(key, static_cast<MIDI*>(std::calloc(1, sizeof(MIDI))));
            }
        }
    }
    for (int level = 1; level <= StageTable::COUNT; ++level) {
        const Stage& stage = StageTable::STAGES[level - 1];
        state.loadLevel(level);
        // The count tells which file was read: stage 2 wrote "OO" and "JJ", so two enemies and two
        // props must appear, and its backdrop must be 64 pixels wide.
        EXPECT_EQ(EnemyFactory::enemyPool.size(), static_cast<size_t>(level)) << level;
        EXPECT_EQ(PropFactory::propPool.size(), static_cast<size_t>(level)) << level;
        ASSERT_NE(BitmapManager::getBitmap(BMP_BACKGROUND), nullptr) << level;
        // The backdrop of every stage is kept under the same key, so a width left over from the
        // stage before would show that it was not replaced.
        EXPECT_EQ(BitmapManager::getBitmap(BMP_BACKGROUND)->w, 32 * level) << level;
        EXPECT_EQ(state.getLevelMusic(), SoundManager::getMIDI(stage.songKey)) << level;
        auto* boss = dynamic_cast<Cyclops*>(state.getBoss());
        ASSERT_NE(boss, nullptr) << level;
        EXPECT_EQ(boss->getBossMusic(), SoundManager::getMIDI(stage.bossSongKey)) << level;
        EXPECT_EQ(boss->getLife(), stage.boss.life) << level;
        // The full life is kept by the play state apart from the boss's current life; both must
        // start at the value in the stage's row.
        EXPECT_EQ(state.getBossFullLife(), stage.boss.life) << level;
        EXPECT_EQ(boss->getSpeed(), stage.boss.speed) << level;
        auto* action = dynamic_cast<UpDownFireAction*>(boss->getAction());
        ASSERT_NE(action, nullptr) << level;
        EXPECT_EQ(action->getTarget(), &ship) << level;
        EXPECT_EQ(action->getBurstLength(), stage.boss.burstLength) << level;
        EXPECT_EQ(action->getFireOdds(), stage.boss.fireOdds) << level;
        EXPECT_TRUE(Seams::messagesShown().empty()) << level;
        // The pools must be empty before the next stage, or its counts would include this one's
        // sprites.
        state.unloadLevel(level);
        EXPECT_TRUE(EnemyFactory::enemyPool.empty()) << level;
    }
    PlayState::ship = nullptr;
}

} // namespace
