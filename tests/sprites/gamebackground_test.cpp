/*
 * Checks a scrolling background in two ways: the offset that update() leaves is compared with
 * worked-out numbers, and the pixels that draw() leaves are compared with a tiling computed here
 * or with a reference painter. The tile's colours encode position, so a shifted copy shows up as
 * wrong pixels. update() only has to move the offset and draw() paints for the offset it finds, so
 * the pixel tests read the offset back after updating. The Tile owns its bitmap and is declared
 * before the background using it, so that it outlives it.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "fixtures.h"
#include "sprites/gamebackground.h"
#include "support/reference.h"
#include "support/tickscript.h"

namespace {

// A tile whose every pixel tells its column (mod 64) and row (mod 32), in colours that are
// never the library's mask colour.
class Tile {
  public:
    Tile(int width, int height) : bitmap(create_bitmap(width, height)) {
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // The column takes the six bits above the row's five: column 70, row 33 gives (6
                // << 5) | 1 = 193. The largest value is 2047, which leaves the red bits of a
                // 16-bit pixel at 0, while the mask colour has them all set.
                putpixel(bitmap, column, row, ((column % 64) << 5) | (row % 32));
            }
        }
    }
    ~Tile() { destroy_bitmap(bitmap); }
    // A copy would destroy the same bitmap a second time.
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    BITMAP* const bitmap;
};

// Pixels of the picture that differ from the tiling shifted by `offset`.
int misplacedPixels(BITMAP* picture, BITMAP* tile, int offset) {
    int wrong = 0;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            // The remainder of a negative number is negative in C++, hence the added width. With
            // offset 30 and a tile 100 wide, x = 0 gives -30, then 70: the column that ends up 30
            // pixels left of the tile's start.
            const int column = ((x - offset) % tile->w + tile->w) % tile->w;
            if (getpixel(picture, x, y) != getpixel(tile, column, y % tile->h)) {
                ++wrong;
            }
        }
    }
    return wrong;
}

// Rows of two 16-bit pictures of the same size that differ in some pixel.
int differingRows(BITMAP* a, BITMAP* b) {
    int rows = 0;
    for (int y = 0; y < a->h; ++y) {
        // Two bytes a pixel, so a row 640 wide compares 1280 bytes. At another colour depth this
        // length would be wrong.
        rows += std::memcmp(a->line[y], b->line[y], static_cast<size_t>(a->w) * 2) != 0 ? 1 : 0;
    }
    return rows;
}

class GameBackgroundTest : public SpriteFixture {};

TEST_F(GameBackgroundTest, OffsetWrapsAfterPassingMinusTheTileWidth) {
    struct Case {
        const char* what;
        int tileWidth;
        int speed;
        int startOffset;
        struct {
            int ticks;
            int offset;
        } after[6];
    };
    // The offset may rest on -W or +W and goes to 0 only beyond them. The wrap drops the excess
    // instead of adding W: with W = 100, -101 becomes 0 and not -1, so a cycle takes 101 ticks,
    // from 0 at tick 1 to 0 at tick 102. Starting at 640, the narrow tile is beyond +W at once and
    // wraps on its first tick.
    const Case cases[] = {
        {"screen-wide tile from the level's start",
         640,
         1,
         640,
         {{1, 639}, {2, 638}, {640, 0}, {1280, -640}, {1281, 0}, {1282, -1}}},
        {"narrow tile from the level's start",
         100,
         1,
         640,
         {{1, 0}, {2, -1}, {101, -100}, {102, 0}, {103, -1}, {202, -100}}},
        {"negative speed moves right and wraps past +W",
         100,
         -1,
         0,
         {{1, 1}, {99, 99}, {100, 100}, {101, 0}, {102, 1}, {201, 100}}},
        {"speed 0 stays put",
         100,
         0,
         37,
         {{1, 37}, {2, 37}, {50, 37}, {51, 37}, {52, 37}, {53, 37}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tile tile(c.tileWidth, 70);
        GameBackground background(tile.bitmap, SCROLL_LEFT, c.speed, c.startOffset);
        // Ticks are totals since the start, so each step runs only the updates still lacking.
        int done = 0;
        for (const auto& step : c.after) {
            for (; done < step.ticks; ++done) {
                background.update();
            }
            EXPECT_EQ(background.getScrollOffset(), step.offset) << "after " << step.ticks;
        }
    }
}

// The tiling covers the whole back buffer at every offset from -W to W, the two ends
// included.
TEST_F(GameBackgroundTest, TilesCoverTheScreenAtTheOffset) {
    struct Case {
        int tileWidth;
        int tileHeight;
        int speed;
        int startOffset;
    };
    const Case cases[] = {
        {100, 70, 1, -98}, // -99, -100, then the wrap to 0
        {100, 70, -1, 98}, // 99, 100, then the wrap to 0
        {640, 480, 1, 1},  // 0, -1, -2
        {33, 480, 5, 0},   // -5, -10, -15
        {100, 70, 0, 50},  // redrawn in place
    };
    for (const Case& c : cases) {
        Tile tile(c.tileWidth, c.tileHeight);
        GameBackground background(tile.bitmap, SCROLL_LEFT, c.speed, c.startOffset);
        for (int tick = 0; tick < 3; ++tick) {
            // No tile pixel is white, so any place the tiling fails to cover counts as misplaced.
            clear_to_color(GameManager::buffer, makecol(255, 255, 255));
            background.update();
            background.draw();
            SCOPED_TRACE(testing::Message()
                         << "tile " << c.tileWidth << ", offset " << background.getScrollOffset());
            EXPECT_EQ(
                misplacedPixels(GameManager::buffer, tile.bitmap, background.getScrollOffset()), 0);
        }
    }
}

TEST_F(GameBackgroundTest, DrawCopiesTheTilingToTheBackBuffer) {
    Tile tile(100, 70);
    GameBackground background(tile.bitmap, SCROLL_LEFT, 1, 640);
    // The first update takes 639 to 0, since it is beyond the tile's 100, and the other 29 lead to
    // -29.
    for (int tick = 0; tick < 30; ++tick) {
        background.update();
    }
    background.draw();
    EXPECT_EQ(misplacedPixels(GameManager::buffer, tile.bitmap, -29), 0);
}

// An opaque tile is copied straight to the back buffer; one with pixels of the mask colour
// still goes through the scroll buffer, masked. Either way the back buffer gets the pixels
// the masked way gives, whatever it held before.
TEST_F(GameBackgroundTest, DrawsThePixelsOfTheMaskedWay) {
    const int stale = makecol(0, 200, 0);
    struct Case {
        const char* what;
        bool maskPixels;
        int backBuffer;
    } cases[] = {
        {"opaque tile on black", false, 0},
        {"opaque tile over a drawn frame", false, makecol(255, 255, 0)},
        {"tile with mask pixels on black", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tile tile(100, 70);
        if (c.maskPixels) {
            // Painted before the background is made, so that it meets the finished tile whenever
            // it looks for mask pixels.
            rectfill(tile.bitmap, 10, 10, 19, 69, bitmap_mask_color(tile.bitmap));
        }
        GameBackground background(tile.bitmap, SCROLL_LEFT, 7, 640);
        // Both scroll buffers start with the same colour and live through all the ticks, so
        // anything left in them from before is alike on both sides and cannot cause a difference
        // by itself.
        clear_to_color(background.getScrollBuffer(), stale);
        const OwnedBitmap referenceScroll(create_bitmap(640, 480));
        clear_to_color(referenceScroll.get(), stale);
        const OwnedBitmap expected(create_bitmap(640, 480));
        // Tick 1 takes 633 to 0; -98 at tick 15 then becomes 0 at tick 16, and the same happens at
        // tick 31.
        for (int tick = 0; tick < 40; ++tick) { // 7 pixels a tick: the offset wraps twice
            background.update();
            clear_to_color(expected.get(), c.backBuffer);
            Reference::drawBackground(expected.get(), referenceScroll.get(), tile.bitmap,
                                      background.getScrollOffset());
            clear_to_color(GameManager::buffer, c.backBuffer);
            background.draw();
            ASSERT_EQ(differingRows(GameManager::buffer, expected.get()), 0) << "tick " << tick;
        }
    }
}

TEST_F(GameBackgroundTest, OtherScrollTypesNeitherMoveNorDraw) {
    Tile tile(100, 70);
    GameBackground background(tile.bitmap, static_cast<BackgroundScrollType>(1), 1, 640);
    const int white = makecol(255, 255, 255);
    clear_to_color(background.getScrollBuffer(), white);
    for (int tick = 0; tick < 5; ++tick) {
        background.update();
    }
    // With SCROLL_LEFT the first update would already have wrapped 639 to 0. The buffer was filled
    // with white so that any painting by update() would show.
    EXPECT_EQ(background.getScrollOffset(), 640);
    EXPECT_EQ(countPixels(background.getScrollBuffer(), 0, 0, 639, 479, white), 640 * 480);
}

TEST_F(GameBackgroundTest, NewSpeedTakesEffectAtTheNextUpdate) {
    Tile tile(100, 70);
    GameBackground background(tile.bitmap, SCROLL_LEFT, 1, 0);
    background.update();
    background.setScrollSpeed(4);
    // Setting the speed leaves the offset alone; the next update then takes -1 - 4 = -5.
    EXPECT_EQ(background.getScrollOffset(), -1);
    background.update();
    EXPECT_EQ(background.getScrollOffset(), -5);
}

TEST_F(GameBackgroundTest, MissingTileDrawsBlack) {
    GameBackground background(nullptr, SCROLL_LEFT, 1, 640);
    // White beforehand proves that draw() itself paints the black instead of leaving the buffer as
    // it was.
    clear_to_color(GameManager::buffer, makecol(255, 255, 255));
    for (int tick = 0; tick < 3; ++tick) {
        background.update();
    }
    background.draw();
    EXPECT_EQ(countPixels(GameManager::buffer, 0, 0, 639, 479, makecol(0, 0, 0)), 640 * 480);
}

} // namespace
