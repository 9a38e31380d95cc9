/*
 * Checks an attack behaviour that steps its owner left each tick, moves and recharges the weapon,
 * and asks the owner to fire when the target is ahead and level. The first two tests call
 * performAction directly on a recording carrier, which counts the requests to fire. The last two
 * let a real swirl's update run the behaviour and count shots in the shared projectile pool, so
 * that pool must be empty when they start.
 */
#include <gtest/gtest.h>

#include "recordingcarrier.h"
#include "sprites/fixtures.h"
#include "sprites/swirl.h"
#include "world/predefinedattackaction.h"

namespace {

// Owner 40 x 30 at (ownerX, 200) with speed 1; the target is 50 x 40. Positions are compared
// after the owner's step to the left.
TEST(PredefinedAttackAction, FiresWhenOnScreenAndTheTargetIsAheadAndLevel) {
    struct Row {
        const char* what;
        int ownerX;
        int targetX;
        int targetY;
        bool fires;
    };
    // Vertically the owner covers 200 to 230 and touching counts: a target at 160 ends at 200 and
    // draws fire, at 159 it ends at 199 and does not. Horizontally the target's x must be less
    // than the owner's x after the step, 499 in most rows, and the owner's new x must be below
    // 640.
    const Row rows[] = {
        {"overlapping rows", 500, 50, 180, true},
        {"wholly above", 500, 50, 159, false},
        {"bottom touching the owner's top", 500, 50, 160, true},
        {"top touching the owner's bottom", 500, 50, 230, true},
        {"wholly below", 500, 50, 231, false},
        {"behind the owner", 500, 600, 200, false},
        {"one pixel ahead of the moved owner", 500, 498, 200, true},
        {"level with the moved owner's x", 500, 499, 200, false},
        {"owner steps onto the right edge", 641, 50, 200, false},
        {"owner steps just inside the right edge", 640, 50, 200, true},
    };
    for (const Row& row : rows) {
        RecordingCarrier owner(row.ownerX, 200, 40, 30, 1);
        Box target(row.targetX, row.targetY, 50, 40);
        PredefinedAttackAction action(&owner, &target, new int[100]);
        action.performAction();
        EXPECT_EQ(owner.fireCalls, row.fires ? 1 : 0) << row.what;
    }
}

TEST(PredefinedAttackAction, StepsLeftAndKeepsTheWeaponJustAheadOfTheOwner) {
    // Half of the odd height 31 is cut to 15, which puts the weapon at y 215.
    RecordingCarrier owner(500, 200, 40, 31, 2);
    Box target(50, 200, 50, 40);
    PredefinedAttackAction action(&owner, &target, nullptr);
    for (int tick = 1; tick <= 3; ++tick) {
        action.performAction();
        EXPECT_EQ(owner.x, 500 - 2 * tick);
        EXPECT_EQ(owner.y, 200);
        EXPECT_EQ(owner.weapon.getX(), owner.x - 10);
        EXPECT_EQ(owner.weapon.getY(), 215);
        EXPECT_EQ(owner.weapon.recharges, tick);
        EXPECT_EQ(owner.fireCalls, tick);
    }
}

class PredefinedAttackSwirlTest : public SpriteFixture {};

// Run by a swirl's update, the behaviour fires the swirl's real gun: every 10 ticks at the
// gun's fire rate, leftwards and hostile, from just ahead of the swirl.
TEST_F(PredefinedAttackSwirlTest, DrivesTheSwirlsGun) {
    Box ship(50, 200, 50, 40);
    Swirl swirl(500, 200, 8, 6, 1, STATUS_ALIVE, 30, 1);
    swirl.setAction(new PredefinedAttackAction(&swirl, &ship, new int[100]));
    swirl.update();
    EXPECT_EQ(swirl.x, 499);
    ASSERT_EQ(ProjectileFactory::projectilePool.size(), 1u);
    Projectile* shot = ProjectileFactory::projectilePool[0].get();
    EXPECT_EQ(shot->getAngle(), 145);
    EXPECT_TRUE(shot->isHostile());
    EXPECT_EQ(shot->x, 489);
    EXPECT_EQ(shot->y, 203);
    // By tick 25 the swirl is at x 475, still right of the ship, so only the gun's rate limits the
    // shots.
    for (int tick = 2; tick <= 25; ++tick) {
        swirl.update();
    }
    EXPECT_EQ(ProjectileFactory::projectilePool.size(), 3u); // ticks 1, 11 and 21
}

TEST_F(PredefinedAttackSwirlTest, ADyingSwirlStopsWhereItIs) {
    Box ship(50, 200, 50, 40);
    Swirl swirl(500, 200, 8, 6, 1, STATUS_ALIVE, 1, 1);
    swirl.setAction(new PredefinedAttackAction(&swirl, &ship, new int[100]));
    swirl.update();
    swirl.takeDamage(1);
    // Left alive, the swirl would reach x 479 in these 20 ticks and fire again on ticks 11 and 21.
    for (int tick = 0; tick < 20; ++tick) {
        swirl.update();
    }
    EXPECT_EQ(swirl.x, 499);
    EXPECT_EQ(ProjectileFactory::projectilePool.size(), 1u);
}

} // namespace
