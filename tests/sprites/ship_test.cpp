/*
 * Takes a ship through updates, hits and weapon changes and checks its recovery counter, its
 * picture, its collision box and the shots it puts in the shared projectile pool. The counter
 * decides both isRecovering() and whether draw() shows anything, so tests of the picture have to
 * choose an update count at which the ship is visible. Weapons are handed over as unique_ptr and
 * looked at through raw pointers, which stay good only while the ship lives. Its gun is positioned
 * by update(), so a test that checks where a shot starts updates first.
 */
#include <gtest/gtest.h>
#include <memory>

#include "fixtures.h"
#include "sprites/ship.h"
#include "support/tickscript.h"
#include "weapons/weaponfactory.h"

namespace {

using sheets::NOTHING;
using sheets::Shown;
using sheets::shownAt;

// The ship as the play state sets it up.
std::unique_ptr<Ship> gameShip() {
    // Of the last numbers, 15 is what the recovery counter loses per update, 1000 its starting
    // value and 150 the life.
    auto ship = std::make_unique<Ship>(0, 240, 50, 40, 3, 15, 1000, STATUS_ALIVE, 150);
    ship->addWeapon(WEAPON_VULCAN_GUN, WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    // Selects by type among the weapons the ship already has, so the gun is added first.
    ship->setCurrentWeapon(WEAPON_VULCAN_GUN);
    ship->move(100, 200);
    return ship;
}

class ShipTest : public SpriteFixture {};

// Clears first, so that a hidden ship reads as NOTHING and not as the picture of an earlier draw.
Shown drawnShip(Ship& ship) {
    clear_bitmap(GameManager::buffer);
    ship.draw();
    return shownAt(ship.x, ship.y);
}

// Starting out recovering at 1000, the counter loses 15 a tick and changes parity every
// tick, so the ship shows on every other tick until it settles at 0 after 67 ticks.
TEST_F(ShipTest, BlinksWhileTheRecoveryCounterRunsDown) {
    struct Row {
        int updates;
        int counter;
        bool drawn;
        bool recovering;
    };
    // Even values draw and odd ones hide. After 66 updates 1000 - 66 * 15 = 10 is left, and the
    // next step stops at 0 instead of -5; 0 is even, so the settled ship stays visible. An even
    // loss per update would never change the parity, and the ship would not blink.
    const Row rows[] = {
        {0, 1000, true, true}, {1, 985, false, true}, {2, 970, true, true},
        {3, 955, false, true}, {65, 25, false, true}, {66, 10, true, true},
        {67, 0, true, false},  {68, 0, true, false},  {200, 0, true, false},
    };
    auto ship = gameShip();
    int done = 0;
    for (const Row& row : rows) {
        for (; done < row.updates; ++done) {
            ship->update();
        }
        SCOPED_TRACE(row.updates);
        EXPECT_EQ(ship->getRecoveryCounter(), row.counter);
        EXPECT_EQ(ship->isRecovering(), row.recovering);
        EXPECT_EQ(drawnShip(*ship) != NOTHING, row.drawn);
    }
}

TEST_F(ShipTest, DrawsTheFlyingAnimationFrameAtItsPosition) {
    auto ship = gameShip();
    // The animation also advances on updates where the ship is hidden, so all 68 count.
    for (int i = 0; i < 68; ++i) { // settle the blinking
        ship->update();
    }
    // 68 animate calls: frame (68 - 1) / 10 % 4 = 2.
    EXPECT_EQ(drawnShip(*ship), (Shown{BMP_SHIP, 2}));
}

TEST_F(ShipTest, DamageRestartsRecoveryEvenWhileRecovering) {
    struct Row {
        int updatesBefore;
        int damage;
        int lifeAfter;
    };
    const Row rows[] = {
        {100, 10, 140}, // settled ship
        {5, 10, 140},   // still recovering: no immunity inside the ship itself
        {0, 0, 150},
        {100, 200, -50}, // life may go below zero
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.updatesBefore);
        auto ship = gameShip();
        for (int i = 0; i < row.updatesBefore; ++i) {
            ship->update();
        }
        ship->takeDamage(row.damage);
        EXPECT_EQ(ship->getLife(), row.lifeAfter);
        // Even a hit of 0 restarts the counter.
        EXPECT_EQ(ship->getRecoveryCounter(), 1000);
        // The ship does not change its own status, even with its life at -50.
        EXPECT_EQ(ship->status, STATUS_ALIVE);
    }
}

TEST_F(ShipTest, RecoveryAfterAHitLastsSixtySevenTicks) {
    auto ship = gameShip();
    // A hundred updates bring the first counter down to 0, so the ticks counted below belong to
    // the hit alone.
    for (int i = 0; i < 100; ++i) {
        ship->update();
    }
    ship->takeDamage(10);
    for (int i = 0; i < 66; ++i) {
        ship->update();
    }
    EXPECT_EQ(ship->getRecoveryCounter(), 10);
    EXPECT_TRUE(ship->isRecovering());
    ship->update();
    EXPECT_EQ(ship->getRecoveryCounter(), 0);
    EXPECT_FALSE(ship->isRecovering());
}

// The ship at (100, 200), 50 x 40. Its top 20 rows never collide.
TEST_F(ShipTest, OverlapIgnoresTheTopTwentyRows) {
    struct Row {
        const char* what;
        int left, top, width, height;
        bool collides;
    };
    // What collides is x 100 to 150 and y 220 to 240, edges included: 150 + 69 = 219 misses and
    // 150 + 70 = 220 touches.
    const Row rows[] = {
        {"bottom at y + 19", 120, 150, 10, 69, false},
        {"bottom at y + 20", 120, 150, 10, 70, true},
        {"wholly inside the top band", 120, 205, 10, 10, false},
        {"reaching into the lower half", 120, 205, 10, 15, true},
        {"touching the right edge", 150, 230, 10, 10, true},
        {"one pixel right of it", 151, 230, 10, 10, false},
        {"touching the left edge", 90, 230, 10, 10, true},
        {"one pixel left of it", 89, 230, 10, 10, false},
        {"touching the bottom edge", 120, 240, 10, 10, true},
        {"one pixel below it", 120, 241, 10, 10, false},
    };
    auto ship = gameShip();
    for (const Row& row : rows) {
        Box other(row.left, row.top, row.width, row.height);
        EXPECT_EQ(ship->collides(&other), row.collides) << row.what;
    }
}

TEST_F(ShipTest, WeaponSitsAtTheNoseTopThenMiddle) {
    Ship ship(100, 200, 50, 41, 3, 15, 0, STATUS_ALIVE, 150);
    ship.addWeapon(WEAPON_VULCAN_GUN, WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    ship.setCurrentWeapon(WEAPON_VULCAN_GUN);
    Weapon* gun = ship.getCurrentWeapon();
    ASSERT_NE(gun, nullptr);
    // Until the first update the gun sits at the top of the right edge, (100 + 50, 200).
    EXPECT_EQ(gun->getX(), 150);
    EXPECT_EQ(gun->getY(), 200);

    ship.move(300, 100);
    ship.update();
    EXPECT_EQ(gun->getX(), 350);
    EXPECT_EQ(gun->getY(), 120); // 41 / 2 truncates
    // One update takes one off the charge, which began at 0.
    EXPECT_EQ(gun->getCharge(), -1);
}

// A second weapon of a type is refused and handed back to the caller, who can tell and
// owns it again (the sanitizer run catches a leak or a double free here).
TEST_F(ShipTest, KeepsTheFirstWeaponOfATypeAndHandsBackTheSecond) {
    auto ship = gameShip();
    Weapon* first = ship->getCurrentWeapon();
    std::unique_ptr<Weapon> second = WeaponFactory::getWeapon(WEAPON_VULCAN_GUN);
    // Kept because the move below empties the unique_ptr, leaving nothing to compare the refused
    // weapon with.
    Weapon* offered = second.get();
    const std::unique_ptr<Weapon> refused = ship->addWeapon(WEAPON_VULCAN_GUN, std::move(second));
    EXPECT_EQ(refused.get(), offered);
    ship->setCurrentWeapon(WEAPON_VULCAN_GUN);
    EXPECT_EQ(ship->getCurrentWeapon(), first);
    EXPECT_FALSE(first->isHostile());

    // A null result means the ship kept the weapon.
    EXPECT_EQ(ship->addWeapon(WEAPON_VIPER_BEAM, WeaponFactory::getWeapon(WEAPON_VIPER_BEAM)),
              nullptr);
    EXPECT_NE(ship->getWeapon(WEAPON_VIPER_BEAM), nullptr);
}

TEST_F(ShipTest, FiresStraightRightAsThePlayersSide) {
    auto ship = gameShip();
    // Puts the gun at the middle of the right edge, (100 + 50, 200 + 40 / 2), where the shot then
    // starts.
    ship->update();
    ship->fireWeapon();
    ASSERT_EQ(ProjectileFactory::projectilePool.size(), 1u);
    // The pool keeps owning the shot, so this pointer is good only until the pool is cleared.
    Projectile* shot = ProjectileFactory::projectilePool[0].get();
    EXPECT_EQ(shot->getAngle(), 0);
    EXPECT_FALSE(shot->isHostile());
    EXPECT_EQ(shot->x, 150);
    EXPECT_EQ(shot->y, 220);
}

TEST_F(ShipTest, WithoutAWeaponFiringDoesNothing) {
    Ship ship(100, 200, 50, 40, 3, 15, 0, STATUS_ALIVE, 150);
    ship.fireWeapon();
    EXPECT_TRUE(ProjectileFactory::projectilePool.empty());
    EXPECT_EQ(ship.getCurrentWeapon(), nullptr);
}

TEST_F(ShipTest, UpgradeRaisesTheCurrentWeaponToThreeAtMost) {
    auto ship = gameShip();
    // The gun starts at level 1, and the third upgrade has no effect.
    const int expected[] = {2, 3, 3};
    for (int level : expected) {
        ship->upgradeWeapon();
        EXPECT_EQ(ship->getCurrentWeapon()->getWeaponLevel(), level);
    }
}

TEST_F(ShipTest, MissingSheetDrawsNothing) {
    BitmapManager::removeAll();
    auto ship = gameShip();
    // Two updates leave the counter at 970, an even value at which the ship would be drawn. After
    // only one, at 985, the blinking would hide it and the test would pass even with a sheet.
    ship->update();
    ship->update();
    clear_bitmap(GameManager::buffer);
    ship->draw();
    EXPECT_EQ(countPixels(GameManager::buffer, 0, 0, 639, 479, 0), 640 * 480);
}

} // namespace
