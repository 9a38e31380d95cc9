/*
 * Checks single shots: the heading an angle gives, the step of one update, the values the factory
 * sets, and drawing. Most tests take a raw pointer from ProjectileFactory and own it themselves,
 * since the factory does not put the shot into the pool. They then place it with move, because a
 * new shot sits at (0, 0), and call update or draw. Pictures come from BitmapManager and drawing
 * goes to GameManager::buffer, both shared, so tests that look at pixels clear the buffer first.
 */
#include <allegro.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "shell/gamemanager.h"
#include "sprites/animation.h"
#include "weapons/beam.h"
#include "weapons/vulcan.h"
#include "weapons/weapon_fixture.h"

namespace {

using ProjectileTest = WeaponFixture;

struct HeadingCase {
    int angle;
    int dx;
    int dy;
};

// Angles act as codes for eight headings and not as true degrees: 145 is straight left, and 215
// and 230 both mean up and right. Y grows downwards, so 64, with dy 1, flies down.
TEST(ProjectileHeadingTest, TheWeaponsAnglesGiveTheirEightWayHeadings) {
    const std::vector<HeadingCase> cases = {
        {0, 1, 0},    {35, 1, 1},    {64, 0, 1},   {90, -1, 1},
        {145, -1, 0}, {160, -1, -1}, {215, 1, -1}, {230, 1, -1},
    };
    for (const HeadingCase& c : cases) {
        EXPECT_EQ(Projectile::headingX(c.angle), c.dx) << "angle " << c.angle;
        EXPECT_EQ(Projectile::headingY(c.angle), c.dy) << "angle " << c.angle;
    }
}

struct FlightCase {
    ProjectileTypes type;
    int angle;
    bool hostile;
    int x, y;
};

// Each axis moves by heading times speed, and diagonals are not shortened: from (100, 200) a
// vulcan shot (speed 5) at 35 lands on (105, 205), and a beam (speed 7) at 160 on (93, 193).
TEST_F(ProjectileTest, OneUpdateIsOneStepOfSpeedPixelsPerAxis) {
    const std::vector<FlightCase> cases = {
        {PROJECTILE_VULCAN, 0, false, 105, 200}, {PROJECTILE_VULCAN, 35, false, 105, 205},
        {PROJECTILE_VULCAN, 145, true, 95, 200}, {PROJECTILE_VULCAN, 230, true, 105, 195},
        {PROJECTILE_BEAM, 145, true, 93, 200},   {PROJECTILE_BEAM, 90, true, 93, 207},
        {PROJECTILE_BEAM, 160, true, 93, 193},   {PROJECTILE_BEAM, 215, false, 107, 193},
    };
    for (const FlightCase& c : cases) {
        std::unique_ptr<Projectile> shot(
            ProjectileFactory::getProjectile(c.type, c.angle, c.hostile));
        ASSERT_NE(shot, nullptr);
        shot->move(100, 200);
        shot->update();
        EXPECT_EQ(shot->getX(), c.x) << "type " << c.type << " angle " << c.angle;
        EXPECT_EQ(shot->getY(), c.y) << "type " << c.type << " angle " << c.angle;
    }
}

// The shot heads left, back into the screen, and still stays put: at x 640 update skips both the
// step and the animation whatever the heading.
TEST_F(ProjectileTest, AtTheRightScreenEdgeNothingMovesOrAnimates) {
    auto* shot =
        static_cast<Vulcan*>(ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 145, true));
    std::unique_ptr<Projectile> owner(shot);
    shot->move(640, 100);
    for (int tick = 0; tick < 6; ++tick) {
        shot->update();
    }
    EXPECT_EQ(shot->getX(), 640);
    EXPECT_EQ(shot->getY(), 100);
    EXPECT_EQ(shot->getAnimation()->getCurrentAnimationFrameNumber(), 0);

    // One pixel further in, the same six ticks fly and turn the frame (delay 5).
    shot->move(639, 100);
    for (int tick = 0; tick < 6; ++tick) {
        shot->update();
    }
    // Six steps of 5 to the left end at 609, which shows that the earlier stop came from the
    // position alone and left no lasting mark on the shot.
    EXPECT_EQ(shot->getX(), 639 - 6 * 5);
    EXPECT_EQ(shot->getAnimation()->getCurrentAnimationFrameNumber(), 1);
}

struct MadeCase {
    ProjectileTypes type;
    bool hostile;
    int width, height, speed, power;
};

// A shot's box is one quarter of its sheet's width, rounded down, and the full height. Hostility
// changes the power of the beam only, 1 for the player and 20 for an enemy; a vulcan shot has 5
// either way.
TEST_F(ProjectileTest, FactoryMakesReadyUnplacedShots) {
    const std::vector<MadeCase> cases = {
        {PROJECTILE_VULCAN, false, VULCAN_SHEET_W / 4, VULCAN_SHEET_H, 5, 5},
        {PROJECTILE_VULCAN, true, VULCAN_SHEET_W / 4, VULCAN_SHEET_H, 5, 5},
        {PROJECTILE_BEAM, false, BEAM_SHEET_W / 4, BEAM_SHEET_H, 7, 1},
        {PROJECTILE_BEAM, true, BEAM_SHEET_W / 4, BEAM_SHEET_H, 7, 20},
    };
    ASSERT_EQ(VULCAN_SHEET_W / 4, 7); // a sheet width that is no multiple of 4
    for (const MadeCase& c : cases) {
        std::unique_ptr<Projectile> shot(ProjectileFactory::getProjectile(c.type, 145, c.hostile));
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->getWidth(), c.width) << c.type;
        EXPECT_EQ(shot->getHeight(), c.height) << c.type;
        EXPECT_EQ(shot->getSpeed(), c.speed) << c.type;
        EXPECT_EQ(shot->getPower(), c.power) << c.type << " hostile " << c.hostile;
        EXPECT_EQ(shot->isHostile(), c.hostile);
        EXPECT_EQ(shot->getAngle(), 145);
        EXPECT_EQ(shot->getX(), 0);
        EXPECT_EQ(shot->getY(), 0);
        EXPECT_TRUE(shot->isActive());
        EXPECT_TRUE(shot->isFired());
    }
    // Placing a shot in the pool is the caller's task, so making eight-way or straight shots here
    // leaves it untouched.
    EXPECT_TRUE(pool().empty());
}

// The factory answers null both for a type it does not know and for a known type whose picture is
// gone, so callers have to check the pointer before using it.
TEST_F(ProjectileTest, FactoryRefusesUnknownTypesAndMissingPictures) {
    EXPECT_EQ(ProjectileFactory::getProjectile(static_cast<ProjectileTypes>(2), 0, false), nullptr);

    BitmapManager::removeAll();
    EXPECT_EQ(ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 0, false), nullptr);
    EXPECT_EQ(ProjectileFactory::getProjectile(PROJECTILE_BEAM, 0, true), nullptr);
}

// Active and fired are separate flags: a hit clears the first and leaves the second set.
TEST_F(ProjectileTest, MakeInactiveMarksTheHit) {
    std::unique_ptr<Projectile> shot(ProjectileFactory::getProjectile(PROJECTILE_BEAM, 0, false));
    shot->makeInactive();
    EXPECT_FALSE(shot->isActive());
    EXPECT_TRUE(shot->isFired());
}

// The beam is drawn the full width of its sheet though its box is a quarter of it.
TEST_F(ProjectileTest, DrawPutsTheCurrentFrameAtThePosition) {
    const int green = makecol(0, 255, 0);
    // Filling both sheets with one colour makes every drawn pixel recognisable, whichever frame is
    // current.
    clear_to_color(BitmapManager::getBitmap(BMP_BEAM), green);
    clear_to_color(BitmapManager::getBitmap(BMP_VULCAN), green);
    struct DrawCase {
        ProjectileTypes type;
        int drawnWidth;
    };
    for (DrawCase c : {DrawCase{PROJECTILE_BEAM, BEAM_SHEET_W}, DrawCase{PROJECTILE_VULCAN, 7}}) {
        clear_bitmap(GameManager::buffer);
        std::unique_ptr<Projectile> shot(ProjectileFactory::getProjectile(c.type, 0, false));
        shot->move(200, 100);
        shot->draw();
        // The first and last drawn columns must be green and their outer neighbours not: for the
        // vulcan's 7 pixels that means 200 and 206 against 199 and 207.
        EXPECT_EQ(getpixel(GameManager::buffer, 200, 100), green) << c.type;
        EXPECT_EQ(getpixel(GameManager::buffer, 200 + c.drawnWidth - 1, 100), green) << c.type;
        EXPECT_NE(getpixel(GameManager::buffer, 200 + c.drawnWidth, 100), green) << c.type;
        EXPECT_NE(getpixel(GameManager::buffer, 199, 100), green) << c.type;
    }
    clear_bitmap(GameManager::buffer);
}

// The factory would return null without a picture, so the shot is built directly. Its animation
// then has a null frame, which draw has to tolerate, while update still moves it 5 pixels from 300
// to 305.
TEST_F(ProjectileTest, AShotWithoutItsPictureFliesButDrawsNothing) {
    BitmapManager::removeAll();
    clear_bitmap(GameManager::buffer);
    Vulcan shot(300, 200, 7, 8, 5, 5, true, true, 0, false);

    EXPECT_EQ(shot.getAnimation()->getCurrentAnimationFrame(), nullptr);
    shot.draw();
    shot.update();

    EXPECT_EQ(shot.getX(), 305);
    EXPECT_EQ(getpixel(GameManager::buffer, 300, 200), 0);
}

// The shots are added by hand, one of each weapon, one friendly and one hostile, so that clearing
// is seen to spare neither kind.
TEST_F(ProjectileTest, ClearPoolDeletesAndEmpties) {
    pool().emplace_back(ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 0, false));
    pool().emplace_back(ProjectileFactory::getProjectile(PROJECTILE_BEAM, 0, true));

    ProjectileFactory::clearPool();

    EXPECT_TRUE(pool().empty());
}

} // namespace
