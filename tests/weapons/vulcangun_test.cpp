/*
 * Fires a VulcanGun at each level and compares the shots added to the shared pool, in order, with
 * a table of angles and positions. The same call sets the charge to the fire rate and requests one
 * sound, so the tests check pool, charge and audio record together. The audio record is reset just
 * before a call whose sound is to be counted apart from earlier ones.
 */
#include <gtest/gtest.h>
#include <vector>

#include "weapons/vulcangun.h"
#include "weapons/weapon_fixture.h"

namespace {

using VulcanGunTest = WeaponFixture;

struct PatternCase {
    int level;
    int angle;
    std::vector<ShotSeen> shots; // in the order made, gun at (100, 200)
};

// Level 2 makes the lower diagonal, the straight shot and the upper diagonal, with both diagonals
// turned to the side fired at. At level 3 only the middle pair follows the angle; the four outer
// shots keep 90, 35, 230 and 160 either way.
TEST_F(VulcanGunTest, EachLevelFiresItsPatternInOrder) {
    const std::vector<PatternCase> cases = {
        {1, 0, {{0, 100, 200}}},
        {1, 145, {{145, 100, 200}}},
        {2, 0, {{35, 100, 220}, {0, 100, 200}, {215, 100, 190}}},
        {2, 145, {{90, 100, 220}, {145, 100, 200}, {160, 100, 190}}},
        {3,
         0,
         {{90, 80, 220},
          {35, 100, 220},
          {0, 110, 210},
          {0, 110, 200},
          {230, 100, 190},
          {160, 80, 190}}},
        {3,
         145,
         {{90, 80, 220},
          {35, 100, 220},
          {145, 110, 210},
          {145, 110, 200},
          {230, 100, 190},
          {160, 80, 190}}},
    };
    for (const PatternCase& c : cases) {
        for (bool hostile : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "level " << c.level << " angle " << c.angle << " hostile " << hostile);
            ProjectileFactory::clearPool();
            // Shots already in flight stay ahead of the new ones.
            pool().emplace_back(ProjectileFactory::getProjectile(PROJECTILE_BEAM, 0, false));
            Audio::resetRecord();
            VulcanGun gun(0, 0, 100, 100, 10, c.level);
            gun.setHostile(hostile);
            gun.dragWeapon(100, 200);

            gun.fire(c.angle);

            // Index 0 holds the beam put in beforehand, so checks start at 1; its power is 1, not
            // the 5 expected of the gun's shots.
            EXPECT_EQ(shotsFrom(1), c.shots);
            for (size_t i = 1; i < pool().size(); ++i) {
                EXPECT_EQ(pool()[i]->isHostile(), hostile);
                EXPECT_EQ(pool()[i]->getPower(), 5);
            }
            EXPECT_EQ(gun.getCharge(), 10);
            EXPECT_EQ(Audio::record().samplesRequested, 1);
            EXPECT_EQ(Audio::record().lastSample, vulcanSample);
        }
    }
}

// A valid level with no pattern for the angle still counts as firing: the gun has to recharge
// although no shot was made.
TEST_F(VulcanGunTest, LevelTwoAtAnotherAngleOnlyChargesAndSounds) {
    VulcanGun gun(100, 200, 100, 100, 10, 2);
    gun.fire(64);
    EXPECT_TRUE(pool().empty());
    EXPECT_EQ(gun.getCharge(), 10);
    EXPECT_EQ(Audio::record().samplesRequested, 1);
}

// Unlike an unmatched angle, an unknown level leaves the charge at 0 and makes no sound.
TEST_F(VulcanGunTest, LevelsOutsideOneToThreeFireNothing) {
    for (int level : {0, 4, -1}) {
        VulcanGun gun(100, 200, 100, 100, 10, level);
        gun.fire(0);
        EXPECT_TRUE(pool().empty()) << level;
        EXPECT_EQ(gun.getCharge(), 0) << level;
        EXPECT_EQ(Audio::record().samplesRequested, 0) << level;
    }
}

// One recharge takes the charge from 10 to 9. The blocked call must leave it at 9, since setting
// it back to 10 would make a held trigger delay the next shot.
TEST_F(VulcanGunTest, ABlockedGunChangesNothing) {
    VulcanGun gun(100, 200, 100, 100, 10, 1);
    gun.fire(0);
    gun.recharge();
    Audio::resetRecord();

    gun.fire(0);

    EXPECT_EQ(pool().size(), 1U);
    EXPECT_EQ(gun.getCharge(), 9);
    EXPECT_EQ(Audio::record().samplesRequested, 0);
}

// The shot does not depend on its sound: the request is recorded, no sample starts, and the pool
// still gains one shot.
TEST_F(VulcanGunTest, AMissingSampleIsPlayedAsSilence) {
    SoundManager::removeSample(SFX_VULCAN);
    VulcanGun gun(100, 200, 100, 100, 10, 1);

    gun.fire(0);

    EXPECT_EQ(pool().size(), 1U);
    EXPECT_EQ(Audio::record().samplesRequested, 1);
    EXPECT_EQ(Audio::record().samplesStarted, 0);
}

} // namespace
