/*
 * Pins down the rules of the bitmap registry: what the pointer and file forms of addBitmap return,
 * what happens when a key is already taken, and how entries leave the table. The table is shared
 * by all the tests, so the fixture empties it before and after each one. A bitmap the registry
 * refuses stays with the test, which destroys it by hand; the accepted ones are left to the
 * registry.
 */
#include <allegro.h>
#include <gtest/gtest.h>
#include <string>

#include "resources/bitmapmanager.h"
#include "support/tempdir.h"

namespace {

// Both ends are inclusive: the loops cast 0 to 18 to BitmapKeys, 19 keys in all. A key numbered
// above 18 would go unchecked until LAST_KEY is raised.
constexpr int FIRST_KEY = 0;
constexpr int LAST_KEY = 18;

class BitmapManagerTest : public ::testing::Test {
  protected:
    // A taken key refuses a second bitmap, so a BMP_SHIP left over from another test would change
    // the result here.
    void SetUp() override { BitmapManager::removeAll(); }
    void TearDown() override { BitmapManager::removeAll(); }

    // A small picture file on disk, the size given, as the game's art would be.
    std::string writeBitmapFile(const char* name, int w, int h) {
        std::string path = (dir.path / name).string();
        // create_bitmap and makecol both follow the library's current colour depth, so the red is
        // packed in the picture's own format.
        BITMAP* picture = create_bitmap(w, h);
        clear_to_color(picture, makecol(255, 0, 0));
        // The library picks the file format from the extension, so the name has to end in one it
        // knows, such as .bmp. An ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(save_bitmap(path.c_str(), picture, nullptr), 0);
        destroy_bitmap(picture);
        return path;
    }

    TempDir dir;
};

TEST_F(BitmapManagerTest, EmptyRegistryKnowsNoKey) {
    for (int key = FIRST_KEY; key <= LAST_KEY; ++key) {
        EXPECT_FALSE(BitmapManager::lookupBitmap(static_cast<BitmapKeys>(key))) << key;
    }
}

TEST_F(BitmapManagerTest, PointerFormKeepsTheFirstBitmapUnderATakenKey) {
    BITMAP* first = create_bitmap(8, 8);
    BITMAP* second = create_bitmap(8, 8);

    EXPECT_EQ(BitmapManager::addBitmap(BMP_SHIP, first), first);
    // The pointer form returns what the table holds, so a result other than the argument tells the
    // caller it still owns its bitmap.
    EXPECT_EQ(BitmapManager::addBitmap(BMP_SHIP, second), first);
    EXPECT_EQ(BitmapManager::getBitmap(BMP_SHIP), first);

    // The refused bitmap is still ours; the registry destroying it too would be a double free.
    destroy_bitmap(second);
}

TEST_F(BitmapManagerTest, FileFormLoadsAndRegisters) {
    std::string path = writeBitmapFile("ship.bmp", 24, 10);

    BITMAP* loaded = BitmapManager::addBitmap(BMP_SHIP, path.c_str());

    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 24);
    EXPECT_EQ(loaded->h, 10);
    EXPECT_EQ(BitmapManager::getBitmap(BMP_SHIP), loaded);
}

TEST_F(BitmapManagerTest, FileFormUnderATakenKeyHandsBackTheNewBitmapUnregistered) {
    BITMAP* first = create_bitmap(8, 8);
    BitmapManager::addBitmap(BMP_VULCAN, first);
    std::string path = writeBitmapFile("vulcan.bmp", 12, 3);

    BITMAP* loaded = BitmapManager::addBitmap(BMP_VULCAN, path.c_str());

    ASSERT_NE(loaded, nullptr);
    // Unlike the pointer form, the file form does not return the stored bitmap here, so the result
    // alone does not show that the key was taken. The caller has to destroy the new one.
    EXPECT_NE(loaded, first);
    EXPECT_EQ(loaded->w, 12);
    EXPECT_EQ(BitmapManager::getBitmap(BMP_VULCAN), first);
    destroy_bitmap(loaded);
}

TEST_F(BitmapManagerTest, MissingFileLeavesANullEntry) {
    std::string path = (dir.path / "absent.bmp").string();

    EXPECT_EQ(BitmapManager::addBitmap(BMP_BEAM, path.c_str()), nullptr);

    EXPECT_TRUE(BitmapManager::lookupBitmap(BMP_BEAM));
    EXPECT_EQ(BitmapManager::getBitmap(BMP_BEAM), nullptr);
    // A null entry takes the key: a later good bitmap is refused.
    BITMAP* late = create_bitmap(4, 4);
    EXPECT_EQ(BitmapManager::addBitmap(BMP_BEAM, late), nullptr);
    destroy_bitmap(late);
}

TEST_F(BitmapManagerTest, GetOfAnAbsentKeyIsNullAndCreatesNoEntry) {
    // The get comes before the lookup on purpose: a get that inserted a null entry would show up
    // in the next line.
    EXPECT_EQ(BitmapManager::getBitmap(BMP_BOSS1_HIT), nullptr);
    EXPECT_FALSE(BitmapManager::lookupBitmap(BMP_BOSS1_HIT));
}

TEST_F(BitmapManagerTest, RemoveDropsOnlyItsOwnKey) {
    BitmapManager::addBitmap(BMP_SHIP, create_bitmap(8, 8));
    BITMAP* kept = BitmapManager::addBitmap(BMP_EXPLOSION, create_bitmap(8, 8));
    // The cast selects the pointer form, since a bare nullptr could stand for a file name too.
    BitmapManager::addBitmap(BMP_POWER_UP, static_cast<BITMAP*>(nullptr));

    BitmapManager::removeBitmap(BMP_SHIP);
    BitmapManager::removeBitmap(BMP_POWER_UP);
    BitmapManager::removeBitmap(BMP_BOSS1_DYING); // absent: nothing happens

    EXPECT_FALSE(BitmapManager::lookupBitmap(BMP_SHIP));
    EXPECT_FALSE(BitmapManager::lookupBitmap(BMP_POWER_UP));
    EXPECT_FALSE(BitmapManager::lookupBitmap(BMP_BOSS1_DYING));
    EXPECT_EQ(BitmapManager::getBitmap(BMP_EXPLOSION), kept);
}

// Two games in one run: each loads its own copies into an emptied table.
TEST_F(BitmapManagerTest, RemoveAllEmptiesTheTableForTheNextGame) {
    std::string path = writeBitmapFile("bg.bmp", 16, 16);
    BitmapManager::removeAll(); // on an empty table: nothing to do

    // Each round mixes a picture loaded from a file, a null entry from the absent file and a
    // bitmap handed over by pointer, so removeAll has to cope with all three.
    for (int game = 0; game < 2; ++game) {
        BitmapManager::addBitmap(BMP_SHIP, path.c_str());
        BitmapManager::addBitmap(BMP_SPACE_JUNKS, (dir.path / "absent.bmp").string().c_str());
        BitmapManager::addBitmap(BMP_BACKGROUND, create_bitmap(4, 4));
        EXPECT_NE(BitmapManager::getBitmap(BMP_SHIP), nullptr);

        BitmapManager::removeAll();

        for (int key = FIRST_KEY; key <= LAST_KEY; ++key) {
            EXPECT_FALSE(BitmapManager::lookupBitmap(static_cast<BitmapKeys>(key))) << key;
        }
    }
}

} // namespace
