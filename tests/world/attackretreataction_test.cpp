/*
 * Steps the attack-retreat action one tick at a time and checks the owner's place, speed, status
 * and shots. Most tests use a recording carrier, which counts fire and recharge calls without
 * needing real shots. The last one runs the action through a real swirl's update, so its shot
 * lands in the shared projectile pool.
 */
#include <gtest/gtest.h>

#include "recordingcarrier.h"
#include "sprites/fixtures.h"
#include "sprites/swirl.h"
#include "world/attackretreataction.h"

namespace {

// From x 481 with speed 1 (owner 40 x 30): one step left onto the line, then the retreat
// with the tripled speed, alternating between a diagonal step and a step back onto the line,
// firing in every retreating tick on screen.
TEST(AttackRetreatAction, ReachesTheLineThenRetreatsAwayFromTheNearerEdge) {
    // State expected after the tick; fireCalls is a running total, not a count for that tick.
    struct Tick {
        int x;
        int y;
        int speed;
        Status status;
        int fireCalls;
    };
    struct Case {
        int startY;
        // 1 retreats downwards (y grows), 0 upwards. The choice flips between start y 239 and 240,
        // the middle of a 480 pixel high screen.
        int direction;
        Tick ticks[5];
    };
    const Case cases[] = {
        {240,
         1,
         {{480, 240, 1, STATUS_ALIVE, 0},
          {483, 243, 3, STATUS_RETREATING, 1},
          {480, 243, 3, STATUS_RETREATING, 2},
          {483, 246, 3, STATUS_RETREATING, 3},
          {480, 246, 3, STATUS_RETREATING, 4}}},
        {239,
         0,
         {{480, 239, 1, STATUS_ALIVE, 0},
          {483, 236, 3, STATUS_RETREATING, 1},
          {480, 236, 3, STATUS_RETREATING, 2},
          {483, 233, 3, STATUS_RETREATING, 3},
          {480, 233, 3, STATUS_RETREATING, 4}}},
    };
    for (const Case& c : cases) {
        RecordingCarrier owner(481, c.startY, 40, 30, 1);
        AttackRetreatAction action(&owner);
        int tick = 0;
        for (const Tick& expected : c.ticks) {
            action.performAction();
            ++tick;
            SCOPED_TRACE(testing::Message() << "start y " << c.startY << ", tick " << tick);
            EXPECT_EQ(owner.x, expected.x);
            EXPECT_EQ(owner.y, expected.y);
            EXPECT_EQ(owner.speed, expected.speed);
            EXPECT_EQ(owner.status, expected.status);
            EXPECT_EQ(owner.fireCalls, expected.fireCalls);
            // The weapon is carried along after the move, not before: at owner (483, 243) it
            // stands at (473, 258), 10 pixels ahead and half the owner's height of 30 down.
            EXPECT_EQ(owner.weapon.getX(), expected.x - 10);
            EXPECT_EQ(owner.weapon.getY(), expected.y + 15);
            // Recharging happens in the approach tick too, although nothing is fired there.
            EXPECT_EQ(owner.weapon.recharges, tick);
        }
        EXPECT_EQ(action.getRetreatDirection(), c.direction);
    }
}

TEST(AttackRetreatAction, TriplesTheSpeedOnlyOnce) {
    // Already left of the line at 480, so the first call starts the retreat. Tripling again on a
    // later call would give 18 or more.
    RecordingCarrier owner(400, 240, 40, 30, 2);
    AttackRetreatAction action(&owner);
    for (int tick = 0; tick < 200; ++tick) {
        action.performAction();
    }
    EXPECT_EQ(owner.speed, 6);
    EXPECT_TRUE(owner.isRetreating());
}

// The first retreating step from x 400 goes to x 403 and 3 pixels up or down.
TEST(AttackRetreatAction, HoldsFireOnceOffScreen) {
    struct Row {
        int startY;
        int y;
        bool fires;
    };
    // Fire needs y strictly between 0 and 480 after the step. Start 4 moves up to 1 and fires,
    // start 3 reaches 0 and does not; start 476 moves down to 479 and fires, start 477 reaches 480
    // and does not.
    const Row rows[] = {
        {2, -1, false}, {3, 0, false}, {4, 1, true}, {476, 479, true}, {477, 480, false}};
    for (const Row& row : rows) {
        RecordingCarrier owner(400, row.startY, 40, 30, 1);
        AttackRetreatAction action(&owner);
        action.performAction();
        EXPECT_EQ(owner.y, row.y);
        EXPECT_EQ(owner.fireCalls, row.fires ? 1 : 0) << "start y " << row.startY;
    }
}

class AttackRetreatSwirlTest : public SpriteFixture {};

TEST_F(AttackRetreatSwirlTest, ARetreatingSwirlFiresItsGunLeftwards) {
    Swirl swirl(481, 240, 8, 6, 1, STATUS_ALIVE, 1, 1);
    swirl.getCurrentWeapon()->setFireRate(30);
    swirl.setAction(new AttackRetreatAction(&swirl));
    swirl.update();
    // The first update only brings the swirl from 481 onto the line at 480; shooting begins with
    // the retreat.
    EXPECT_TRUE(ProjectileFactory::projectilePool.empty());
    swirl.update();
    EXPECT_TRUE(swirl.isRetreating());
    ASSERT_EQ(ProjectileFactory::projectilePool.size(), 1u);
    EXPECT_EQ(ProjectileFactory::projectilePool[0]->getAngle(), 145);
    // The second update retreats to 483 before firing, and the gun sits 10 pixels to the left:
    // 473.
    EXPECT_EQ(ProjectileFactory::projectilePool[0]->x, 473);
    // A hit that ends its life makes the retreating swirl dying.
    swirl.takeDamage(1);
    EXPECT_TRUE(swirl.isDying());
}

} // namespace
