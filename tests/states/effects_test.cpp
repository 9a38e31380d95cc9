// Every sound effect the game plays, set off through the game's own objects: each is started
// once, at full volume, from the middle of the stereo field (pan 128: 0 would put it hard
// left), at twice its recorded pitch, without looping.
#include <functional>
#include <gtest/gtest.h>

#include "playfixture.h"
#include "weapons/weapon.h"
#include "weapons/weaponcarrier.h"

namespace {

class Effects : public PlayFixture {
  protected:
    // Told apart by their lengths; the power-up sound is the fixture's.
    void beforeInit() override {
        SoundManager::addSample(SFX_VULCAN, create_sample(16, 0, 11025, 1));
        SoundManager::addSample(SFX_BEAM, create_sample(16, 0, 11025, 2));
        SoundManager::addSample(SFX_METEOR_DESTROYED, create_sample(16, 0, 11025, 3));
    }
    void SetUp() override {
        PlayFixture::SetUp();
        state->loadLevel(1); // the fixture level is empty; the boss waits at x 6000
    }
};

TEST_F(Effects, EveryEffectIsCentredAtFullVolumeAndTwiceItsPitch) {
    struct Row {
        const char* what;
        SoundKeys sound;
        std::function<void()> setOff;
    };
    const Row rows[] = {
        {"the ship fires", SFX_VULCAN, [this] { step({KEY_K}); }},
        {"the boss fires its beam", SFX_BEAM,
         [this] { dynamic_cast<WeaponCarrier&>(*boss()).getCurrentWeapon()->fire(145); }},
        {"an enemy blows up", SFX_METEOR_DESTROYED,
         [this] {
             addEnemy('O', 400, 100)->takeDamage(1000);
             step();
         }},
        {"the boss blows up", SFX_METEOR_DESTROYED,
         [this] {
             boss()->takeDamage(5000);
             boss()->update();
         }},
        {"the ship collects a power-up", SFX_POWER_UP,
         [this] {
             PowerUp::powerUpPool.push_back(std::make_unique<PowerUp>(12, 250, 32, 32, 2, true));
             step();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        row.setOff();
        const Audio::Record& heard = Audio::record();
        ASSERT_EQ(heard.samplesStarted, 1);
        EXPECT_EQ(heard.lastSample, SoundManager::getSample(row.sound));
        EXPECT_EQ(heard.lastVolume, 255);
        EXPECT_EQ(heard.lastPan, 128);
        EXPECT_EQ(heard.lastFrequency, 2000);
        EXPECT_EQ(heard.lastLoop, 0);
    }
}

} // namespace
