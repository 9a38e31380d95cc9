#include <gtest/gtest.h>

#include "fixtures.h"
#include "sprites/backgroundprop.h"

namespace {

using sheets::Shown;
using sheets::shownAt;

class BackgroundPropTest : public SpriteFixture {
  protected:
    // A slice of the junk sheet: its frame 1.
    static OwnedBitmap slice() {
        return OwnedBitmap(create_sub_bitmap(BitmapManager::getBitmap(BMP_SPACE_JUNKS),
                                             sheets::FRAME_WIDTH, 0, sheets::FRAME_WIDTH,
                                             sheets::FRAME_HEIGHT));
    }
};

TEST_F(BackgroundPropTest, DriftsLeftAtItsHeight) {
    BackgroundProp prop(slice(), 320, 100, 8, 6, 1);
    prop.update();
    EXPECT_EQ(prop.x, 319);
    EXPECT_EQ(prop.y, 100);
    for (int i = 0; i < 1000; ++i) {
        prop.update();
    }
    EXPECT_EQ(prop.x, -681);
    EXPECT_EQ(prop.y, 100);
}

TEST_F(BackgroundPropTest, DrawsItsImageWhereItIs) {
    BackgroundProp prop(slice(), 0, 0, 8, 6, 1);
    prop.move(200, 300);
    prop.draw();
    EXPECT_EQ(shownAt(200, 300), (Shown{BMP_SPACE_JUNKS, 1}));
    EXPECT_EQ(shownAt(199, 300), sheets::NOTHING);
}

// The prop destroys its own slice; the sheet it was cut from stays whole in the registry
// (the sanitizer run catches a double free or a leak here).
TEST_F(BackgroundPropTest, DeletingItLeavesTheSheet) {
    BITMAP* sheet = BitmapManager::getBitmap(BMP_SPACE_JUNKS);
    delete new BackgroundProp(slice(), 0, 0, 8, 6, 1);
    EXPECT_EQ(getpixel(sheet, sheets::FRAME_WIDTH, 0), sheets::colour(BMP_SPACE_JUNKS, 1));
}

} // namespace
