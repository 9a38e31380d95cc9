/*
 * Drives the two weapons through fire and recharge and checks the countdown between shots, the
 * level cap and the settings the factory hands out. Evidence that a weapon fired is growth of the
 * shared static projectile pool, so the tests rely on the fixture emptying it around each test. A
 * charge of zero or less lets a weapon fire, firing loads the fire rate into the charge, and
 * recharge takes one off.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "weapons/viperbeam.h"
#include "weapons/vulcangun.h"
#include "weapons/weapon_fixture.h"
#include "weapons/weaponfactory.h"

namespace {

using WeaponModelTest = WeaponFixture;

// Fires in every tick of a run and notes the ticks in which a pattern came out.
std::vector<int> firingTicks(Weapon& weapon, int ticks, bool rechargeFirst) {
    std::vector<int> fired;
    for (int tick = 0; tick < ticks; ++tick) {
        const size_t before = ProjectileFactory::projectilePool.size();
        // Both orders put ten recharges between shots at rate 10. Recharging last, tick 0 ends at
        // 9 and tick 9 at 0, so tick 10 fires; recharging first, tick 1 reaches 9 and tick 10
        // reaches 0 just before its fire.
        if (rechargeFirst) {
            weapon.recharge();
        }
        weapon.fire(0);
        if (!rechargeFirst) {
            weapon.recharge();
        }
        // Comparing sizes notes a tick once, however many projectiles its pattern adds.
        if (ProjectileFactory::projectilePool.size() != before) {
            fired.push_back(tick);
        }
    }
    return fired;
}

TEST_F(WeaponModelTest, FireRateSpacesTheShotsWhicheverWayTheCarrierRecharges) {
    struct RateCase {
        WeaponTypes type;
        int fireRate;
        std::vector<int> ticks;
    };
    const std::vector<RateCase> cases = {
        {WEAPON_VULCAN_GUN, 10, {0, 10, 20, 30}},
        {WEAPON_VIPER_BEAM, 10, {0, 10, 20, 30}},
        {WEAPON_VULCAN_GUN, 1, {0, 1, 2, 3, 4}},
        {WEAPON_VIPER_BEAM, 3, {0, 3, 6, 9, 12}},
    };
    for (const RateCase& c : cases) {
        for (bool rechargeFirst : {true, false}) {
            std::unique_ptr<Weapon> weapon(WeaponFactory::getWeapon(c.type));
            weapon->setFireRate(c.fireRate);
            // For 30 and rate 10 the run covers ticks 0 to 39: a stray shot shows up, while the
            // one due at 40 stays out.
            const int ticks = c.ticks.back() + c.fireRate; // one period past the last shot
            EXPECT_EQ(firingTicks(*weapon, ticks, rechargeFirst), c.ticks)
                << weapon->getWeaponName() << " rate " << c.fireRate << " recharge first "
                << rechargeFirst;
            ProjectileFactory::clearPool();
        }
    }
}

TEST_F(WeaponModelTest, ABeamRechargedTwicePerTickFiresEveryTick) {
    std::unique_ptr<Weapon> beam(WeaponFactory::getWeapon(WEAPON_VIPER_BEAM));
    // The factory's beam has rate 1, so a shot leaves 1, and the two recharges before the next
    // shot bring it to -1.
    for (int tick = 0; tick < 5; ++tick) {
        beam->recharge();
        beam->fire(145);
        beam->recharge();
    }
    EXPECT_EQ(pool().size(), 5U);
}

TEST_F(WeaponModelTest, ANewFireRateWaitsForTheChargeInHand) {
    VulcanGun gun(0, 0, 100, 100, 10, 1);
    gun.fire(0);
    for (int tick = 0; tick < 3; ++tick) {
        gun.recharge();
    }
    ASSERT_EQ(gun.getCharge(), 7);

    gun.setFireRate(50);

    EXPECT_EQ(gun.getCharge(), 7);
    // The 7 in hand runs out over ticks 0 to 6, so tick 7 fires. Only that shot loads the new
    // rate, which puts the next one at 57.
    EXPECT_EQ(firingTicks(gun, 60, false), (std::vector<int>{7, 57}));
}

TEST_F(WeaponModelTest, FullChargeUnblocksAtOnce) {
    VulcanGun gun(0, 0, 100, 100, 10, 1);
    gun.fire(0);
    gun.fullCharge();
    // Fully charged means nothing left to wait for, hence 0 and not the rate.
    EXPECT_EQ(gun.getCharge(), 0);
    gun.fire(0);
    EXPECT_EQ(pool().size(), 2U);
}

TEST_F(WeaponModelTest, ARestingWeaponRunsBelowZeroAndStillFires) {
    ViperBeam beam(0, 0, 100, 100, 1, 1);
    for (int tick = 0; tick < 5; ++tick) {
        beam.recharge();
    }
    EXPECT_EQ(beam.getCharge(), -5);
    beam.fire(0);
    EXPECT_EQ(pool().size(), 1U);
    // Firing sets the charge to the rate and does not add to it; adding would give -4 here.
    EXPECT_EQ(beam.getCharge(), 1);
}

TEST_F(WeaponModelTest, LevelStopsAtThree) {
    VulcanGun gun(0, 0, 100, 100, 10, 1);
    for (int expected : {2, 3, 3}) {
        gun.incrementWeaponLevel();
        EXPECT_EQ(gun.getWeaponLevel(), expected);
    }
}

struct MadeWeapon {
    WeaponTypes type;
    const char* name;
    int fireRate;
    // Picks which of the two casts must succeed; the other has to give null.
    bool isBeam;
};

TEST_F(WeaponModelTest, FactoryMakesReadyWeapons) {
    const std::vector<MadeWeapon> cases = {
        {WEAPON_VULCAN_GUN, "Vulcan Gun", 10, false},
        {WEAPON_VIPER_BEAM, "Viper Beam", 1, true},
        // Outside WeaponTypes: the vulcan gun's settings.
        {static_cast<WeaponTypes>(7), "Vulcan Gun", 10, false},
    };
    for (const MadeWeapon& c : cases) {
        std::unique_ptr<Weapon> weapon(WeaponFactory::getWeapon(c.type));
        ASSERT_NE(weapon, nullptr);
        EXPECT_STREQ(weapon->getWeaponName(), c.name);
        EXPECT_EQ(weapon->getWeaponLevel(), 1) << c.type;
        EXPECT_EQ(weapon->getFireRate(), c.fireRate) << c.type;
        EXPECT_EQ(weapon->getCharge(), 0) << c.type;
        EXPECT_FALSE(weapon->isHostile()) << c.type;
        EXPECT_EQ(weapon->getX(), 0);
        EXPECT_EQ(weapon->getY(), 0);
        auto* beam = dynamic_cast<ViperBeam*>(weapon.get());
        EXPECT_EQ(beam != nullptr, c.isBeam) << c.type;
        EXPECT_EQ(dynamic_cast<VulcanGun*>(weapon.get()) != nullptr, !c.isBeam) << c.type;
        if (beam) {
            EXPECT_EQ(beam->getWobbleIndex(), 0);
        }
    }
}

TEST_F(WeaponModelTest, FactoryMakesANewWeaponEachCall) {
    std::unique_ptr<Weapon> first(WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    std::unique_ptr<Weapon> second(WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    // Both weapons are still alive here, so different addresses prove different objects.
    EXPECT_NE(first.get(), second.get());
}

} // namespace
