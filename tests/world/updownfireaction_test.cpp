#include <gtest/gtest.h>
#include <vector>

#include "recordingcarrier.h"
#include "sprites/cylops.h"
#include "sprites/fixtures.h"
#include "world/gamerandom.h"
#include "world/updownfireaction.h"

namespace {

// The rolls the behaviour will make after GameRandom::reseed(seed), one per patrol tick.
std::vector<int> rollsAfter(unsigned seed, int count) {
    GameRandom::reseed(seed);
    std::vector<int> rolls;
    for (int i = 0; i < count; ++i) {
        rolls.push_back(GameRandom::next() % 10 + 1);
    }
    return rolls;
}

TEST(UpDownFireAction, PathHasEightLegsOfFiftySteps) {
    RecordingCarrier owner(480, 240, 50, 50, 1);
    UpDownFireAction action(&owner, nullptr);
    ASSERT_EQ(action.getPathLength(), 400);
    const int legSteps[] = {-3, 0, 3, 0, 3, 0, -3, 0};
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(action.getPathEntry(i), legSteps[i / 50]) << "entry " << i;
    }
}

// Past the line (x above 480) the boss only approaches: no patrol step and no roll.
TEST(UpDownFireAction, ApproachesUntilTheLineThenPatrols) {
    Box ship(100, 240, 50, 40);
    RecordingCarrier owner(481, 240, 50, 50, 1);
    UpDownFireAction action(&owner, &ship);

    const std::vector<int> rolls = rollsAfter(7, 1);
    GameRandom::reseed(7);
    action.performAction();
    EXPECT_EQ(owner.x, 480);
    EXPECT_EQ(owner.y, 240);
    EXPECT_EQ(action.getPathIndex(), 0);
    EXPECT_EQ(action.getFireRoll(), 0);
    EXPECT_EQ(owner.weapon.getX(), 470);
    EXPECT_EQ(owner.weapon.getY(), 265);
    EXPECT_EQ(owner.weapon.recharges, 1);

    action.performAction();
    EXPECT_EQ(owner.x, 480);
    EXPECT_EQ(owner.y, 243); // the first entry is -3: three pixels down
    EXPECT_EQ(action.getPathIndex(), 1);
    EXPECT_EQ(action.getFireRoll(), rolls[0]);
    EXPECT_EQ(owner.weapon.getY(), 268);
    EXPECT_EQ(owner.weapon.recharges, 2);
}

// With the ship behind the boss it never fires, and one pass of the path brings it back.
TEST(UpDownFireAction, FullPatrolPassReturnsToTheStart) {
    struct Row {
        int ticks;
        int y;
        int pathIndex;
    };
    const Row rows[] = {{1, 243, 1},     {50, 390, 50},  {100, 390, 100}, {150, 240, 150},
                        {200, 240, 200}, {250, 90, 250}, {300, 90, 300},  {350, 240, 350},
                        {399, 240, 399}, {400, 240, 0},  {401, 243, 1}};
    Box ship(600, 240, 50, 40);
    RecordingCarrier owner(480, 240, 50, 50, 1);
    UpDownFireAction action(&owner, &ship);
    int done = 0;
    for (const Row& row : rows) {
        for (; done < row.ticks; ++done) {
            action.performAction();
        }
        SCOPED_TRACE(row.ticks);
        EXPECT_EQ(owner.y, row.y);
        EXPECT_EQ(owner.x, 480);
        EXPECT_EQ(action.getPathIndex(), row.pathIndex);
    }
    EXPECT_EQ(owner.fireCalls, 0);
    EXPECT_EQ(action.getFireMode(), UpDownFireAction::FIRE_MODE_PATROL);
}

// A roll of 5 with the ship ahead and level starts a burst: 100 fireWeapon calls in 100
// consecutive ticks, the first in the tick it begins (after that tick's patrol step). The
// boss holds still from the second tick of the burst to the tick after its last, in which a
// new burst cannot begin; then the patrol resumes where it stopped. The seed is chosen so
// that a 5 is also rolled during the burst and in the tick after it.
TEST(UpDownFireAction, BurstFiresOneHundredTimesWhileHoldingStill) {
    unsigned seed = 0;
    int start = -1;
    for (unsigned candidate = 1; candidate < 100000 && start < 0; ++candidate) {
        const std::vector<int> rolls = rollsAfter(candidate, 300);
        int first = 0;
        while (first < 100 && rolls[first] != 5) {
            ++first;
        }
        if (first == 100 || rolls[first + 100] != 5) {
            continue;
        }
        bool fiveDuringBurst = false;
        for (int i = first + 1; i < first + 100; ++i) {
            fiveDuringBurst = fiveDuringBurst || rolls[i] == 5;
        }
        if (fiveDuringBurst) {
            seed = candidate;
            start = first;
        }
    }
    ASSERT_GE(start, 0) << "no suitable seed";

    Box ship(100, 0, 50, 480); // level with every patrol position
    RecordingCarrier owner(480, 240, 50, 50, 1);
    UpDownFireAction action(&owner, &ship);
    GameRandom::reseed(seed);

    for (int tick = 0; tick < start; ++tick) {
        action.performAction();
    }
    EXPECT_EQ(owner.fireCalls, 0);
    const int yBefore = owner.y;

    action.performAction(); // the burst begins, after this tick's patrol step
    EXPECT_EQ(owner.y, yBefore - action.getPathEntry(start));
    EXPECT_EQ(action.getFireMode(), UpDownFireAction::FIRE_MODE_BURST);
    EXPECT_EQ(action.getBurstTicks(), 99);
    EXPECT_EQ(owner.fireCalls, 1);
    const int heldY = owner.y;

    for (int tick = 2; tick <= 100; ++tick) {
        action.performAction();
        ASSERT_EQ(owner.fireCalls, tick) << "burst tick " << tick;
        ASSERT_EQ(owner.y, heldY) << "burst tick " << tick;
        ASSERT_EQ(action.getPathIndex(), start + 1);
    }
    EXPECT_EQ(action.getBurstTicks(), 0);

    action.performAction(); // rolls 5, yet no new burst and no fire
    EXPECT_EQ(action.getFireRoll(), 5);
    EXPECT_EQ(owner.fireCalls, 100);
    EXPECT_EQ(owner.y, heldY);
    EXPECT_EQ(action.getFireMode(), UpDownFireAction::FIRE_MODE_PATROL);

    action.performAction(); // the patrol resumes at the entry where it stopped
    EXPECT_EQ(owner.y, heldY - action.getPathEntry(start + 1));
    EXPECT_EQ(action.getPathIndex(), start + 2);
}

// Rolls of 5 start nothing while the boss is off screen or the ship is not level with it.
TEST(UpDownFireAction, NoBurstOffScreenOrWithoutALevelTarget) {
    struct Row {
        const char* what;
        int bossY;
        int shipX;
        int shipY;
    };
    const Row rows[] = {
        {"boss above the screen", -400, 100, -400},
        {"ship behind the boss", 240, 600, 240},
        {"ship far below", 100, 100, 440},
    };
    const std::vector<int> rolls = rollsAfter(1, 50);
    int fives = 0;
    for (int roll : rolls) {
        fives += roll == 5 ? 1 : 0;
    }
    ASSERT_GT(fives, 0);
    for (const Row& row : rows) {
        Box ship(row.shipX, row.shipY, 50, 10);
        RecordingCarrier owner(480, row.bossY, 50, 50, 1);
        UpDownFireAction action(&owner, &ship);
        GameRandom::reseed(1);
        for (int tick = 0; tick < 50; ++tick) {
            action.performAction();
        }
        EXPECT_EQ(owner.fireCalls, 0) << row.what;
    }
}

class UpDownFireCyclopsTest : public SpriteFixture {};

// Run by the boss's update, the behaviour moves the boss and its beam, which the boss and
// then the behaviour each recharge once per tick.
TEST_F(UpDownFireCyclopsTest, BossPatrolsAndItsBeamRechargesTwicePerTick) {
    Box ship(600, 240, 50, 40);
    auto* boss = new Cyclops(480, 240, 50, 50, 1, STATUS_ALIVE, 1000, 1);
    boss->setAction(new UpDownFireAction(boss, &ship));
    Weapon* beam = boss->getCurrentWeapon();
    for (int tick = 1; tick <= 3; ++tick) {
        boss->update();
        EXPECT_EQ(boss->y, 240 + 3 * tick);
        EXPECT_EQ(beam->getX(), 470);
        EXPECT_EQ(beam->getY(), boss->y + 25);
        EXPECT_EQ(beam->getCharge(), -2 * tick);
    }
    EXPECT_TRUE(ProjectileFactory::projectilePool.empty());
    delete boss; // with its behaviour and the behaviour's path
}

} // namespace
