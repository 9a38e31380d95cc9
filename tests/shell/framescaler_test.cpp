#include <allegro.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include "shell/framescaler.h"

namespace {

using Bitmap = std::unique_ptr<BITMAP, decltype(&destroy_bitmap)>;

Bitmap makeBitmap(int depth, int width, int height) {
    return Bitmap(create_bitmap_ex(depth, width, height), &destroy_bitmap);
}

TEST(FrameScalerTest, FitsTheLargestWholeScale) {
    struct Case {
        int width;
        int height;
        int scale;
    };
    const Case cases[] = {
        {0, 0, 1},       {320, 200, 1},   {639, 480, 1},   {640, 479, 1},       {640, 480, 1},
        {1279, 960, 1},  {1280, 959, 1},  {1280, 960, 2},  {1920, 1080, 2},     {1920, 1050, 2},
        {1366, 768, 1},  {2560, 1440, 3}, {1921, 1441, 3}, {3840, 2160, 4},     {3840, 1080, 2},
        {5119, 3840, 7}, {5120, 3840, 8}, {7680, 4320, 8}, {100000, 100000, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameScaler::fitScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

// Every 16-bit colour, converted by the table, is what the library's own blit makes of it on
// a bitmap of the screen's depth, but for green on deeper screens: the X driver that showed
// the game's 16-bit window expanded it in two halves, one level off in places (the
// end-to-end colour test holds the table to that driver exactly).
TEST(FrameScalerTest, TheColourTableFollowsTheLibrarysConversion) {
    const Bitmap every = makeBitmap(16, 256, 256);
    for (int c = 0; c < 65536; ++c) {
        putpixel(every.get(), c % 256, c / 256, c);
    }
    for (int depth : {15, 16, 24, 32}) {
        const Bitmap converted = makeBitmap(depth, 256, 256);
        blit(every.get(), converted.get(), 0, 0, 0, 0, 256, 256);
        const std::vector<uint32_t> table = FrameScaler::colourTable(depth);
        ASSERT_EQ(table.size(), 65536u);
        const int greenSlack = depth > 16 ? 1 : 0;
        int wrong = 0;
        for (int c = 0; c < 65536 && wrong < 5; ++c) {
            const int library = getpixel(converted.get(), c % 256, c / 256);
            const auto mine = static_cast<int>(table[c]);
            if (getr_depth(depth, mine) != getr_depth(depth, library) ||
                getb_depth(depth, mine) != getb_depth(depth, library) ||
                std::abs(getg_depth(depth, mine) - getg_depth(depth, library)) > greenSlack) {
                ++wrong;
                ADD_FAILURE() << "depth " << depth << ", colour " << c << ": table " << mine
                              << ", library " << library;
            }
        }
    }
}

// A 3x2 frame of six colours drawn at every scale into a larger bitmap of each depth: each
// pixel becomes an exact block of its colour at the right place, and nothing around the
// frame's rectangle changes.
TEST(FrameScalerTest, EachPixelBecomesAnExactBlock) {
    const Bitmap frame = makeBitmap(16, 3, 2);
    const int colours[2][3] = {{0x0000, 0xffff, 0xf800}, {0x07e0, 0x001f, 0x1234}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            putpixel(frame.get(), x, y, colours[y][x]);
        }
    }
    const int left = 5;
    const int top = 3;
    for (int depth : {16, 24, 32}) {
        const std::vector<uint32_t> table = FrameScaler::colourTable(depth);
        const int untouched = makecol_depth(depth, 1, 2, 3);
        for (int scale = 1; scale <= FrameScaler::MAX_SCALE; ++scale) {
            const Bitmap target = makeBitmap(depth, left + 3 * scale + 4, top + 2 * scale + 4);
            clear_to_color(target.get(), untouched);
            FrameScaler::draw(frame.get(), target.get(), left, top, scale, table);
            int wrong = 0;
            for (int y = 0; y < target->h; ++y) {
                for (int x = 0; x < target->w; ++x) {
                    const bool inside =
                        x >= left && x < left + 3 * scale && y >= top && y < top + 2 * scale;
                    const auto expected =
                        inside ? table[colours[(y - top) / scale][(x - left) / scale]]
                               : static_cast<uint32_t>(untouched);
                    if (static_cast<uint32_t>(getpixel(target.get(), x, y)) != expected) {
                        ++wrong;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << "depth " << depth << ", scale " << scale;
        }
    }
}

TEST(FrameScalerTest, DrawsNothingWhereTheFrameDoesNotFit) {
    const Bitmap frame = makeBitmap(16, 4, 4);
    clear_to_color(frame.get(), 0xffff);
    const std::vector<uint32_t> table = FrameScaler::colourTable(32);
    struct Case {
        int x;
        int y;
        int scale;
    };
    // The target is 8x8: a 4x4 frame fits at 2x only from (0, 0).
    const Case cases[] = {{1, 0, 2}, {0, 1, 2}, {-1, 0, 1}, {0, -1, 1}, {0, 0, 3}, {0, 0, 0}};
    for (const Case& c : cases) {
        const Bitmap target = makeBitmap(32, 8, 8);
        clear_bitmap(target.get());
        FrameScaler::draw(frame.get(), target.get(), c.x, c.y, c.scale, table);
        int drawn = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                drawn += getpixel(target.get(), x, y) != 0;
            }
        }
        EXPECT_EQ(drawn, 0) << c.x << "," << c.y << " at " << c.scale;
    }
}

} // namespace
