#include <allegro.h>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "shell/framescaler.h"
#include "support/colourtable.h"

namespace {

using Bitmap = std::unique_ptr<BITMAP, decltype(&destroy_bitmap)>;

Bitmap makeBitmap(int depth, int width, int height) {
    return Bitmap(create_bitmap_ex(depth, width, height), &destroy_bitmap);
}

// The library's pixel layouts of every depth, set for a test and put back after it: a
// graphics mode sets them from the display, and the game sets its 16-bit one.
class Layouts {
  public:
    Layouts()
        : saved{_rgb_r_shift_15, _rgb_g_shift_15, _rgb_b_shift_15, _rgb_r_shift_16,
                _rgb_g_shift_16, _rgb_b_shift_16, _rgb_r_shift_24, _rgb_g_shift_24,
                _rgb_b_shift_24, _rgb_r_shift_32, _rgb_g_shift_32, _rgb_b_shift_32} {}
    ~Layouts() {
        int* const shifts[] = {&_rgb_r_shift_15, &_rgb_g_shift_15, &_rgb_b_shift_15,
                               &_rgb_r_shift_16, &_rgb_g_shift_16, &_rgb_b_shift_16,
                               &_rgb_r_shift_24, &_rgb_g_shift_24, &_rgb_b_shift_24,
                               &_rgb_r_shift_32, &_rgb_g_shift_32, &_rgb_b_shift_32};
        for (int i = 0; i < 12; ++i) {
            *shifts[i] = saved[i];
        }
    }
    Layouts(const Layouts&) = delete;
    Layouts& operator=(const Layouts&) = delete;

    // The frame's 16-bit layout with red high (the game's) or low (the library's default),
    // and every screen depth with red high or low.
    static void set(bool frameRedHigh, bool screenRedHigh) {
        _rgb_r_shift_16 = frameRedHigh ? 11 : 0;
        _rgb_g_shift_16 = 5;
        _rgb_b_shift_16 = frameRedHigh ? 0 : 11;
        _rgb_r_shift_15 = screenRedHigh ? 10 : 0;
        _rgb_g_shift_15 = 5;
        _rgb_b_shift_15 = screenRedHigh ? 0 : 10;
        for (int* shifts : {&_rgb_r_shift_24, &_rgb_r_shift_32}) {
            *shifts = screenRedHigh ? 16 : 0;
        }
        _rgb_g_shift_24 = _rgb_g_shift_32 = 8;
        _rgb_b_shift_24 = _rgb_b_shift_32 = screenRedHigh ? 0 : 16;
    }

  private:
    int saved[12];
};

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

// Every 16-bit colour, converted by the reference table, is what the library's own blit
// makes of it on a bitmap of the screen's depth, but for green on deeper screens: the X
// driver that showed the game's 16-bit window expanded it in two halves, one level off in
// places (the end-to-end colour test holds the scaler to that driver exactly).
TEST(FrameScalerTest, TheColourTableFollowsTheLibrarysConversion) {
    const Bitmap every = makeBitmap(16, 256, 256);
    for (int c = 0; c < 65536; ++c) {
        putpixel(every.get(), c % 256, c / 256, c);
    }
    for (int depth : {15, 16, 24, 32}) {
        const Bitmap converted = makeBitmap(depth, 256, 256);
        blit(every.get(), converted.get(), 0, 0, 0, 0, 256, 256);
        const std::vector<uint32_t> table = Reference::colourTable(depth);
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

// All 65,536 colours, one at a time and drawn as a frame at the scales that take different
// ways (sixteen or eight at a time, widened from a converted run, one by one), at every depth and
// with red high or low in the frame and on the screen: each is exactly the reference table's.
TEST(FrameScalerTest, EveryColourIsTheTablesAtEveryDepth) {
    const Layouts restore;
    // 256 colours a row, in rows of 265 pixels: the last nine, of other colours, are left
    // to the narrower ways (eight at a time where sixteen are taken, then one by one).
    constexpr int WIDTH = 265;
    const Bitmap every = makeBitmap(16, WIDTH, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            putpixel(every.get(), x, y, x < 256 ? y * 256 + x : ((x * 7919) ^ (y * 131)) & 0xffff);
        }
    }
    for (const bool frameRedHigh : {true, false}) {
        for (const bool screenRedHigh : {true, false}) {
            Layouts::set(frameRedHigh, screenRedHigh);
            for (int depth : {15, 16, 24, 32}) {
                const std::vector<uint32_t> table = Reference::colourTable(depth);
                const FrameScaler::Conversion conversion = FrameScaler::conversionTo(depth);
                int wrong = 0;
                for (int c = 0; c < 65536; ++c) {
                    wrong += FrameScaler::convert(static_cast<uint16_t>(c), conversion) != table[c];
                }
                EXPECT_EQ(wrong, 0) << "one by one, depth " << depth;
                for (int scale : {1, 2, 3, 4}) {
                    const Bitmap target = makeBitmap(depth, WIDTH * scale, 256 * scale);
                    FrameScaler::draw(every.get(), FrameScaler::surfaceOf(target.get()), 0, 0,
                                      scale, conversion);
                    wrong = 0;
                    for (int y = 0; y < 256 * scale; ++y) {
                        for (int x = 0; x < WIDTH * scale; ++x) {
                            const int c = getpixel(every.get(), x / scale, y / scale);
                            wrong +=
                                static_cast<uint32_t>(getpixel(target.get(), x, y)) != table[c];
                        }
                    }
                    EXPECT_EQ(wrong, 0) << "depth " << depth << ", scale " << scale
                                        << ", frame red " << (frameRedHigh ? "high" : "low")
                                        << ", screen red " << (screenRedHigh ? "high" : "low");
                }
            }
        }
    }
}

// Frames of six colours (and of a row wider than eight pixels, with a few left over) drawn
// at every scale into a larger bitmap of each depth, through the cache and streamed: each pixel
// becomes an exact block of its colour at the right place, and nothing around the frame's rectangle
// changes.
TEST(FrameScalerTest, EachPixelBecomesAnExactBlock) {
    const int colours[] = {0x0000, 0xffff, 0xf800, 0x07e0, 0x001f, 0x1234};
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{3, 2}, Size{21, 3}}) {
        const Bitmap frame = makeBitmap(16, size.width, size.height);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                putpixel(frame.get(), x, y, colours[(y * size.width + x) % 6]);
            }
        }
        const int left = 5;
        const int top = 3;
        for (int depth : {15, 16, 24, 32}) {
            const std::vector<uint32_t> table = Reference::colourTable(depth);
            const int untouched = makecol_depth(depth, 1, 2, 3);
            for (const bool streamed : {false, true}) {
                for (int scale = 1; scale <= FrameScaler::MAX_SCALE; ++scale) {
                    const Bitmap target = makeBitmap(depth, left + size.width * scale + 4,
                                                     top + size.height * scale + 4);
                    clear_to_color(target.get(), untouched);
                    FrameScaler::Surface surface = FrameScaler::surfaceOf(target.get());
                    surface.streamed = streamed;
                    FrameScaler::draw(frame.get(), surface, left, top, scale,
                                      FrameScaler::conversionTo(depth));
                    int wrong = 0;
                    for (int y = 0; y < target->h; ++y) {
                        for (int x = 0; x < target->w; ++x) {
                            const bool inside = x >= left && x < left + size.width * scale &&
                                                y >= top && y < top + size.height * scale;
                            const auto expected =
                                inside ? table[getpixel(frame.get(), (x - left) / scale,
                                                        (y - top) / scale)]
                                       : static_cast<uint32_t>(untouched);
                            if (static_cast<uint32_t>(getpixel(target.get(), x, y)) != expected) {
                                ++wrong;
                            }
                        }
                    }
                    EXPECT_EQ(wrong, 0) << size.width << "x" << size.height << ", depth " << depth
                                        << ", scale " << scale << (streamed ? ", streamed" : "");
                }
            }
        }
    }
}

TEST(FrameScalerTest, DrawsNothingWhereTheFrameDoesNotFit) {
    const Bitmap frame = makeBitmap(16, 4, 4);
    clear_to_color(frame.get(), 0xffff);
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
        FrameScaler::draw(frame.get(), FrameScaler::surfaceOf(target.get()), c.x, c.y, c.scale,
                          FrameScaler::conversionTo(32));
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
