#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include "fixtures.h"
#include "sprites/cylops.h"

namespace {

class CyclopsTest : public SpriteFixture {
  protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        // The registry frees songs with destroy_midi, which takes a zeroed block as an empty
        // song.
        bossSong = SoundManager::addMIDI(MIDI_BOSS1, static_cast<MIDI*>(calloc(1, sizeof(MIDI))));
    }
    MIDI* bossSong = nullptr;
};

// The boss's song replaces the level's once, at the first update that finds its left edge
// left of the screen's right edge, wherever it goes afterwards.
TEST_F(CyclopsTest, SwitchesToItsSongOnceWhenItsLeftEdgeComesOnScreen) {
    struct Row {
        int x;
        int started;
        int stopped;
    };
    const Row rows[] = {{6000, 0, 0}, {641, 0, 0}, {640, 0, 0}, {639, 1, 1},
                        {639, 1, 1},  {700, 1, 1}, {300, 1, 1}};
    Cyclops boss(6000, 240, 50, 50, 1, STATUS_ALIVE, 1000, 1);
    EXPECT_EQ(boss.getBossMusic(), bossSong);
    for (const Row& row : rows) {
        boss.move(row.x, 240);
        boss.update();
        SCOPED_TRACE(row.x);
        EXPECT_EQ(Audio::record().midiStarted, row.started);
        EXPECT_EQ(Audio::record().midiStopped, row.stopped);
    }
    EXPECT_EQ(Audio::record().lastMidi, bossSong);
}

TEST_F(CyclopsTest, CreatedOnScreenItStartsItsSongAtTheFirstUpdate) {
    Cyclops boss(400, 240, 50, 50, 1, STATUS_ALIVE, 1000, 1);
    EXPECT_EQ(Audio::record().midiStarted, 0);
    boss.update();
    EXPECT_EQ(Audio::record().midiStarted, 1);
    EXPECT_EQ(Audio::record().lastMidi, bossSong);
}

// The boss at (300, 200), 50 x 50: its top 20 rows never collide.
TEST_F(CyclopsTest, OverlapIgnoresTheTopTwentyRows) {
    struct Row {
        const char* what;
        int left, top, width, height;
        bool collides;
    };
    const Row rows[] = {
        {"bottom at y + 19", 320, 210, 7, 9, false},
        {"bottom at y + 20", 320, 210, 7, 10, true},
        {"touching the right edge", 350, 230, 7, 7, true},
        {"one pixel right of it", 351, 230, 7, 7, false},
        {"touching the bottom edge", 320, 250, 7, 7, true},
        {"one pixel below it", 320, 251, 7, 7, false},
    };
    Cyclops boss(300, 200, 50, 50, 1, STATUS_ALIVE, 1000, 1);
    for (const Row& row : rows) {
        Box shot(row.left, row.top, row.width, row.height);
        EXPECT_EQ(boss.collides(&shot), row.collides) << row.what;
    }
}

TEST_F(CyclopsTest, FiresAHostileLevelThreeBeamAndCarriesAnIdleGun) {
    Cyclops boss(300, 200, 50, 50, 1, STATUS_ALIVE, 1000, 1);
    Weapon* beam = boss.getCurrentWeapon();
    Weapon* gun = boss.getWeapon(WEAPON_VULCAN_GUN);
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(gun, nullptr);
    EXPECT_STREQ(beam->getWeaponName(), "Viper Beam");
    EXPECT_EQ(beam->getWeaponLevel(), 3);
    EXPECT_TRUE(beam->isHostile());
    EXPECT_EQ(boss.getWeapon(WEAPON_VIPER_BEAM), beam);
    EXPECT_TRUE(gun->isHostile());
    EXPECT_EQ(gun->getWeaponLevel(), 1);
    EXPECT_EQ(boss.direction, DIRECTION_LEFT);

    boss.fireWeapon();
    std::vector<int> angles;
    for (const auto& shot : ProjectileFactory::projectilePool) {
        angles.push_back(shot->getAngle());
        EXPECT_TRUE(shot->isHostile());
    }
    EXPECT_EQ(angles, (std::vector<int>{160, 145, 145, 90}));
}

// Every update first puts the weapon at the middle of the right edge and recharges it; the
// behaviour runs after that, and no longer once the boss is dying.
TEST_F(CyclopsTest, PlacesAndRechargesItsWeaponBeforeTheBehaviourInEveryStatus) {
    int runs = 0;
    bool deleted = false;
    auto* boss = new Cyclops(300, 200, 50, 51, 1, STATUS_ALIVE, 1, 1);
    auto* action = new CountingAction(&runs, &deleted);
    Weapon* beam = boss->getCurrentWeapon();
    std::vector<int> seen; // weapon x, y and charge as the behaviour finds them
    action->onRun = [&] { seen = {beam->getX(), beam->getY(), beam->getCharge()}; };
    boss->setAction(action);

    boss->update();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, (std::vector<int>{350, 225, -1}));

    boss->takeDamage(1);
    for (int update = 1; update <= 32; ++update) {
        boss->move(300 + update, 200);
        boss->update();
        ASSERT_EQ(beam->getX(), 350 + update);
        ASSERT_EQ(beam->getY(), 225);
        ASSERT_EQ(beam->getCharge(), -1 - update);
    }
    EXPECT_TRUE(boss->isDead());
    EXPECT_EQ(runs, 1);
    delete boss;
    EXPECT_TRUE(deleted);
}

} // namespace
