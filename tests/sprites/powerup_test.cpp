/*
 * Drives a power-up with update() and checks its drift, touch box, active flag and animation,
 * reading the frame from the pixel at its corner. The sheet it draws belongs to the bitmap
 * registry and has to survive it.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "sprites/powerup.h"

namespace {

using sheets::Shown;
using sheets::shownAt;

class PowerUpTest : public SpriteFixture {};

TEST_F(PowerUpTest, DriftsLeftByItsSpeed) {
    PowerUp power(300, 100, 32, 32, 2, true);
    EXPECT_EQ(power.width, 32);
    EXPECT_EQ(power.height, 32);
    EXPECT_TRUE(power.isActive());
    power.update();
    EXPECT_EQ(power.x, 298);
    EXPECT_EQ(power.y, 100);
}

// The constructor takes the height before the width: a power-up made 10 high and 20 wide is
// touched 15 pixels to the right of its corner, and not 15 pixels below it.
TEST_F(PowerUpTest, IsTouchedWithinItsWidthAcrossAndItsHeightDown) {
    struct Row {
        int left;
        int top;
        bool touches;
    };
    // Touching edges count: with a width of 20, a box starting at 20 still touches and one at 21
    // does not; downwards the limit is 10.
    const Row rows[] = {{15, 0, true}, {20, 0, true},  {21, 0, false},
                        {0, 10, true}, {0, 11, false}, {0, 15, false}};
    PowerUp power(0, 0, 10, 20, 2, true);
    for (const Row& row : rows) {
        EXPECT_EQ(power.intersects(row.left, row.top, 1, 1), row.touches)
            << row.left << "," << row.top;
    }
}

TEST_F(PowerUpTest, StaysInactiveOnceCollected) {
    PowerUp power(300, 100, 32, 32, 2, true);
    // Collecting is one-way: neither an update nor a second call brings the flag back.
    power.makeInactive();
    EXPECT_FALSE(power.isActive());
    power.update();
    power.makeInactive();
    EXPECT_FALSE(power.isActive());
}

// Each frame shows for 10 updates, then the cycle starts again.
TEST_F(PowerUpTest, ShowsEachFrameForTenUpdates) {
    struct Row {
        int updates;
        int frame;
    };
    // After n updates, from 1 on, the frame is (n - 1) / 10 % 4: 11 gives 1, 40 gives 3 and 41
    // gives 0.
    const Row rows[] = {{0, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {31, 3}, {40, 3}, {41, 0}};
    PowerUp power(500, 100, 32, 32, 2, true);
    int done = 0;
    for (const Row& row : rows) {
        for (; done < row.updates; ++done) {
            power.update();
        }
        clear_bitmap(GameManager::buffer);
        power.draw();
        EXPECT_EQ(shownAt(power.x, power.y), (Shown{BMP_POWER_UP, row.frame})) << row.updates;
    }
}

TEST_F(PowerUpTest, DeletingItLeavesTheSheetToTheRegistry) {
    BITMAP* sheet = BitmapManager::getBitmap(BMP_POWER_UP);
    delete new PowerUp(0, 0, 32, 32, 2, true);
    EXPECT_EQ(BitmapManager::getBitmap(BMP_POWER_UP), sheet);
    // Equal pointers would not reveal a destroyed sheet, so a pixel is read through it as well.
    EXPECT_EQ(getpixel(sheet, 0, 0), sheets::colour(BMP_POWER_UP, 0));
}

} // namespace
