/*
 * Checks that Picture::isOpaque looks for the mask colour that belongs to the bitmap's own depth,
 * and that Picture::draw gives the same pixels as Allegro's draw_sprite whether the picture has
 * holes or not. The sample bitmaps come from picture, and each test destroys its own.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include "shell/picture.h"

namespace {

// A picture of one colour with, optionally, a single pixel of another at (x, y).
BITMAP* picture(int depth, int colour, int x = -1, int y = -1, int other = 0) {
    // The depth is given explicitly so that the colours made for 16 or 32 bits fit the bitmap
    // whatever the current colour depth is. The caller owns the result.
    BITMAP* bitmap = create_bitmap_ex(depth, 40, 30);
    clear_to_color(bitmap, colour);
    if (x >= 0) {
        putpixel(bitmap, x, y, other);
    }
    return bitmap;
}

TEST(Picture, IsOpaqueWhenNoPixelIsTheMaskColourOfItsDepth) {
    const int mask16 = MASK_COLOR_16;
    // Magenta with a trace of green is one step off the mask at 16 bits.
    const int nearMask16 = makecol16(255, 4, 255);
    // The single mask pixels sit at (0, 0) and (39, 29), the first and last of a 40 by 30 picture,
    // to catch a scan that starts late or stops early.
    struct Case {
        const char* what;
        BITMAP* bitmap;
        bool opaque;
    } cases[] = {
        {"grey", picture(16, makecol16(90, 90, 90)), true},
        {"next to the mask colour", picture(16, nearMask16), true},
        {"mask colour everywhere", picture(16, mask16), false},
        {"one mask pixel first", picture(16, makecol16(90, 90, 90), 0, 0, mask16), false},
        {"one mask pixel last", picture(16, makecol16(90, 90, 90), 39, 29, mask16), false},
        {"the 16-bit mask value at 32 bits", picture(32, mask16), true},
        {"the 32-bit mask at 32 bits", picture(32, makecol32(90, 90, 90), 5, 5, MASK_COLOR_32),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Picture::isOpaque(c.bitmap), c.opaque) << c.what;
        destroy_bitmap(c.bitmap);
    }
    EXPECT_FALSE(Picture::isOpaque(nullptr));
}

// Opaque or not, the picture lands with the same pixels as masked drawing gives, clipped.
TEST(Picture, DrawGivesTheMaskedPixels) {
    BITMAP* opaque = picture(16, makecol16(10, 200, 30), 3, 4, makecol16(250, 0, 0));
    // Differs from the other picture only at (3, 4), where the blue background must show through.
    BITMAP* holed = picture(16, makecol16(10, 200, 30), 3, 4, MASK_COLOR_16);
    BITMAP* cheap = create_bitmap_ex(16, 64, 48);
    BITMAP* masked = create_bitmap_ex(16, 64, 48);
    for (BITMAP* source : {opaque, holed}) {
        // The target is 64 by 48. At -20 the left half is cut off, at 50 only 14 columns remain,
        // and y = 30 leaves 18 of the 30 rows.
        for (int x : {-20, 0, 10, 50}) {
            clear_to_color(cheap, makecol16(0, 0, 255));
            clear_to_color(masked, makecol16(0, 0, 255));
            Picture::draw(cheap, source, x, 30, Picture::isOpaque(source));
            draw_sprite(masked, source, x, 30);
            for (int y = 0; y < 48; ++y) {
                for (int column = 0; column < 64; ++column) {
                    ASSERT_EQ(getpixel(cheap, column, y), getpixel(masked, column, y))
                        << "at " << x << ": " << column << "," << y;
                }
            }
        }
    }
    destroy_bitmap(opaque);
    destroy_bitmap(holed);
    destroy_bitmap(cheap);
    destroy_bitmap(masked);
}

} // namespace
