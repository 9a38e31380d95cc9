/*
 * Exercises the rules the Sprite base class supplies, through a bare subclass whose update and
 * draw do nothing. The rule tests walk tables of cases and build fresh sprites for each row, so no
 * state passes between rows. The drawing test instead moves one sprite around the shared
 * GameManager::buffer and compares it with a second bitmap drawn by Allegro. It relies on that
 * buffer already existing as 640 x 480 with two bytes a pixel.
 */
#include <allegro.h>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "shell/gamemanager.h"
#include "sprites/animation.h"
#include "sprites/sprite.h"

namespace {

// The base rules only; the kinds' own behaviour is tested with the kinds.
class BoxSprite : public Sprite {
  public:
    // The fields belong to Sprite, so they are assigned in the body; a derived class cannot name
    // them in its initializer list.
    BoxSprite(int left, int top, int boxWidth, int boxHeight) {
        x = left;
        y = top;
        width = boxWidth;
        height = boxHeight;
    }
    void update() override {}
    void move(int newX, int newY) override {
        x = newX;
        y = newY;
    }
    void draw() override {}
};

struct Box {
    int x, y, w, h;
};

struct OverlapCase {
    const char* name;
    Box a;
    Box b;
    bool overlap;
};

TEST(SpriteTest, BoxOverlapIsInclusiveAndSymmetric) {
    // An edge is position plus size: x 10 and width 20 give 30, so a box starting at 30 touches
    // and one at 31 does not. A zero-size box still occupies its point.
    const std::vector<OverlapCase> cases = {
        {"right edge on left edge", {10, 10, 20, 20}, {30, 10, 20, 20}, true},
        {"one pixel apart horizontally", {10, 10, 20, 20}, {31, 10, 20, 20}, false},
        {"bottom edge on top edge", {10, 10, 20, 20}, {10, 30, 20, 20}, true},
        {"one pixel apart vertically", {10, 10, 20, 20}, {10, 31, 20, 20}, false},
        {"corners touch", {10, 10, 20, 20}, {30, 30, 5, 5}, true},
        {"diagonal, one pixel apart", {10, 10, 20, 20}, {31, 31, 5, 5}, false},
        {"one inside the other", {0, 0, 100, 100}, {40, 40, 5, 5}, true},
        {"level but far apart", {0, 0, 10, 10}, {200, 0, 10, 10}, false},
        {"aligned but far apart", {0, 0, 10, 10}, {0, 200, 10, 10}, false},
        {"zero-size boxes at one point", {5, 5, 0, 0}, {5, 5, 0, 0}, true},
    };
    for (const OverlapCase& c : cases) {
        BoxSprite a(c.a.x, c.a.y, c.a.w, c.a.h);
        BoxSprite b(c.b.x, c.b.y, c.b.w, c.b.h);
        // Both directions and the raw-coordinate form must agree, so callers may use whichever
        // suits them.
        EXPECT_EQ(a.collides(&b), c.overlap) << c.name;
        EXPECT_EQ(b.collides(&a), c.overlap) << c.name << " (reversed)";
        EXPECT_EQ(a.intersects(c.b.x, c.b.y, c.b.w, c.b.h), c.overlap) << c.name;
    }
}

// A sprite gets no exemption for being compared with itself; code pairing sprites from one list
// must skip that pair if it is unwanted.
TEST(SpriteTest, CollidesWithItself) {
    BoxSprite sprite(300, 200, 16, 16);
    EXPECT_TRUE(sprite.collides(&sprite));
}

struct VisibilityCase {
    int x, y;
    bool visible;
};

TEST(SpriteTest, OnlyATopLeftCornerStrictlyInsideTheScreenIsVisible) {
    // Visible corners run from 1 to 639 across and 1 to 479 down. At (-10, 240) the box covers the
    // screen up to x 90, yet counts as not visible.
    const std::vector<VisibilityCase> cases = {
        {0, 240, false},   {320, 0, false},   {1, 1, true},      {639, 479, true},
        {640, 240, false}, {320, 480, false}, {-10, 240, false}, {320, -10, false},
    };
    for (const VisibilityCase& c : cases) {
        // Large enough to reach well into the screen from any of these corners.
        BoxSprite sprite(c.x, c.y, 100, 100);
        EXPECT_EQ(sprite.isVisible(), c.visible) << "(" << c.x << ", " << c.y << ")";
    }
}

struct StatusCase {
    Status status;
    bool alive, retreating, dead;
};

TEST(SpriteTest, StatusTestsMatchExactlyOneStatus) {
    // A dying sprite answers false to all three questions, so "not alive" must not be read as
    // "dead".
    const std::vector<StatusCase> cases = {
        {STATUS_ALIVE, true, false, false},
        {STATUS_RETREATING, false, true, false},
        {STATUS_DYING, false, false, false},
        {STATUS_DEAD, false, false, true},
    };
    for (const StatusCase& c : cases) {
        BoxSprite sprite(0, 0, 1, 1);
        sprite.setStatus(c.status);
        EXPECT_EQ(sprite.isAlive(), c.alive) << c.status;
        EXPECT_EQ(sprite.isRetreating(), c.retreating) << c.status;
        EXPECT_EQ(sprite.isDead(), c.dead) << c.status;
    }
}

} // namespace

namespace {

// drawFrame skips frames that start right of or below the clipping rectangle; wherever the
// frame starts, the back buffer gets what the library's own clipped drawing gives.
TEST(SpriteTest, DrawFrameGivesTheClippedPixelsAtEveryEdge) {
    BITMAP* sheet = create_bitmap(40, 10); // four 10 x 10 frames
    // One colour fills all four frames, so the comparison checks placement and clipping, not which
    // frame was chosen.
    clear_to_color(sheet, makecol(200, 30, 30));
    Animation animation(sheet, 10, 4, EXTRACT_HORIZONTAL);
    BITMAP* expected = create_bitmap(640, 480);
    BoxSprite sprite(0, 0, 10, 10);
    struct Clip {
        int left, top, right, bottom; // right and bottom included, as set_clip_rect takes them
    };
    // The positions straddle both clips: under the second, x 95 leaves columns 100 to 104, x 299
    // leaves one column and x 300 none.
    for (const Clip clip : {Clip{0, 0, 639, 479}, Clip{100, 50, 299, 199}}) {
        for (int x : {-11, -10, -9, 0, 95, 290, 299, 300, 630, 639, 640, 5000}) {
            for (int y : {-10, -9, 0, 45, 199, 200, 470, 479, 480, 5000}) {
                set_clip_rect(GameManager::buffer, clip.left, clip.top, clip.right, clip.bottom);
                set_clip_rect(expected, clip.left, clip.top, clip.right, clip.bottom);
                clear_bitmap(GameManager::buffer);
                clear_bitmap(expected);
                sprite.move(x, y);
                sprite.drawFrame(&animation);
                draw_sprite(expected, animation.getCurrentAnimationFrame(), x, y);
                for (int row = 0; row < 480; ++row) {
                    // Rows are compared as raw 16-bit pixels, and the first difference ends the
                    // test instead of reporting hundreds of rows.
                    ASSERT_EQ(
                        std::memcmp(GameManager::buffer->line[row], expected->line[row], 640 * 2),
                        0)
                        << "frame at " << x << "," << y << ", row " << row;
                }
            }
        }
    }
    // The buffer outlives this test, so the narrow clip must be lifted or later drawing would stay
    // confined to it.
    set_clip_rect(GameManager::buffer, 0, 0, 639, 479);
    destroy_bitmap(expected);
    destroy_bitmap(sheet);
}

} // namespace
