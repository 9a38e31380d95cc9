#include <gtest/gtest.h>
#include <vector>

#include "sprites/sprite.h"

namespace {

// The base rules only; the kinds' own behaviour is tested with the kinds.
class BoxSprite : public Sprite {
  public:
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
        EXPECT_EQ(a.collides(&b), c.overlap) << c.name;
        EXPECT_EQ(b.collides(&a), c.overlap) << c.name << " (reversed)";
        EXPECT_EQ(a.intersects(c.b.x, c.b.y, c.b.w, c.b.h), c.overlap) << c.name;
    }
}

TEST(SpriteTest, CollidesWithItself) {
    BoxSprite sprite(300, 200, 16, 16);
    EXPECT_TRUE(sprite.collides(&sprite));
}

struct VisibilityCase {
    int x, y;
    bool visible;
};

TEST(SpriteTest, OnlyATopLeftCornerStrictlyInsideTheScreenIsVisible) {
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
