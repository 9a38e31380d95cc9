/*
 * Fires a ViperBeam and compares the shots it adds to the shared pool with expected angles and
 * positions. Besides its charge, which blocks firing until recharge has run it down, the weapon
 * keeps a wobble index that shifts the height of the level 1 shot. The index steps on each call to
 * fire, even one that makes no shot, so expected rows depend on how many calls came before.
 */
#include <gtest/gtest.h>
#include <vector>

#include "weapons/viperbeam.h"
#include "weapons/weapon_fixture.h"

namespace {

using ViperBeamTest = WeaponFixture;

struct PatternCase {
    int level;
    int angle;
    std::vector<ShotSeen> shots; // first call, wobble 1, beam at (300, 200)
};

// Level 2 fires two beams 16 rows either side of the weapon. Level 3 puts an upward diagonal
// before them and a downward one after, turned to the side fired at: 160 and 90 for 145, 215 and
// 35 for 0.
TEST_F(ViperBeamTest, EachLevelFiresItsPatternInOrder) {
    const std::vector<PatternCase> cases = {
        {1, 145, {{145, 300, 199}}},
        {1, 0, {{0, 300, 199}}},
        {2, 0, {{0, 300, 216}, {0, 300, 184}}},
        {2, 145, {{145, 300, 216}, {145, 300, 184}}},
        {3, 145, {{160, 299, 185}, {145, 300, 216}, {145, 300, 184}, {90, 299, 215}}},
        {3, 0, {{215, 299, 185}, {0, 300, 216}, {0, 300, 184}, {35, 299, 215}}},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " angle " << c.angle);
        ProjectileFactory::clearPool();
        Audio::resetRecord();
        // Built at (0, 0) and then dragged, so the expected positions also show that fire uses the
        // weapon's current place.
        ViperBeam beam(0, 0, 100, 100, 1, c.level);
        beam.setHostile(true);
        beam.dragWeapon(300, 200);

        beam.fire(c.angle);

        EXPECT_EQ(shotsFrom(0), c.shots);
        for (const auto& shot : pool()) {
            EXPECT_TRUE(shot->isHostile());
            EXPECT_EQ(shot->getPower(), 20);
        }
        // The charge is set to the fire rate of 1, and the sound is requested once per call, not
        // once per beam.
        EXPECT_EQ(beam.getCharge(), 1);
        EXPECT_EQ(Audio::record().samplesRequested, 1);
        EXPECT_EQ(Audio::record().lastSample, beamSample);
    }
}

// The offsets run -1, -3, -5, +1, +3, +5 and then repeat. With a rate of 1, a single recharge is
// enough to free the next call.
TEST_F(ViperBeamTest, WobbleCyclesThroughItsSixOffsets) {
    ViperBeam beam(300, 200, 100, 100, 1, 1);
    for (int call = 0; call < 7; ++call) {
        beam.fire(145);
        beam.recharge();
    }
    const std::vector<ShotSeen> expected = {{145, 300, 199}, {145, 300, 197}, {145, 300, 195},
                                            {145, 300, 201}, {145, 300, 203}, {145, 300, 205},
                                            {145, 300, 199}};
    EXPECT_EQ(shotsFrom(0), expected);
    EXPECT_EQ(beam.getWobbleIndex(), 1);
}

TEST_F(ViperBeamTest, BlockedCallsStillStepTheWobble) {
    ViperBeam beam(300, 200, 100, 100, 1, 1);
    beam.setFireRate(10);

    beam.fire(0);
    Audio::resetRecord();
    beam.fire(0); // blocked: nothing made, nothing heard
    EXPECT_EQ(pool().size(), 1U);
    EXPECT_EQ(Audio::record().samplesRequested, 0);
    EXPECT_EQ(beam.getCharge(), 10);

    for (int tick = 0; tick < 10; ++tick) {
        beam.recharge();
    }
    beam.fire(0);

    // The blocked second call used up the -3 offset, so the next beam leaves at 195 and not at
    // 197.
    const std::vector<ShotSeen> expected = {{0, 300, 199}, {0, 300, 195}};
    EXPECT_EQ(shotsFrom(0), expected);
}

TEST_F(ViperBeamTest, CallsThatCannotFireStillStepTheWobble) {
    struct IdleCase {
        int level;
        int angle;
        bool charged; // a pattern-less call at level 3 still charges and sounds
    };
    for (IdleCase c : {IdleCase{3, 64, true}, IdleCase{0, 0, false}, IdleCase{4, 145, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " angle " << c.angle);
        Audio::resetRecord();
        ViperBeam beam(300, 200, 100, 100, 1, c.level);

        beam.fire(c.angle);

        EXPECT_TRUE(pool().empty());
        EXPECT_EQ(beam.getCharge(), c.charged ? 1 : 0);
        EXPECT_EQ(Audio::record().samplesRequested, c.charged ? 1 : 0);
        EXPECT_EQ(beam.getWobbleIndex(), 1);
    }
}

// At rate 50 without a recharge only the first call fires; the five blocked ones still bring the
// index round to 0.
TEST_F(ViperBeamTest, SixCallsBringTheWobbleBackToTheStart) {
    ViperBeam beam(300, 200, 100, 100, 50, 1);
    for (int call = 0; call < 6; ++call) {
        beam.fire(0);
    }
    EXPECT_EQ(beam.getWobbleIndex(), 0);
}

} // namespace
