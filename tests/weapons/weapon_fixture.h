#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <vector>

#include "resources/bitmapmanager.h"
#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "weapons/projectilefactory.h"

// The registry as the play state leaves it for firing: both shot sheets and both weapon
// samples, made in memory. The pool starts empty and is emptied (and freed) afterwards.
class WeaponFixture : public ::testing::Test {
  protected:
    static constexpr int VULCAN_SHEET_W = 30;
    static constexpr int VULCAN_SHEET_H = 8;
    static constexpr int BEAM_SHEET_W = 44;
    static constexpr int BEAM_SHEET_H = 6;

    void SetUp() override {
        BitmapManager::removeAll();
        SoundManager::removeAllSample();
        ProjectileFactory::clearPool();
        BitmapManager::addBitmap(BMP_VULCAN, create_bitmap(VULCAN_SHEET_W, VULCAN_SHEET_H));
        BitmapManager::addBitmap(BMP_BEAM, create_bitmap(BEAM_SHEET_W, BEAM_SHEET_H));
        vulcanSample = SoundManager::addSample(SFX_VULCAN, create_sample(8, 0, 11025, 16));
        beamSample = SoundManager::addSample(SFX_BEAM, create_sample(8, 0, 11025, 16));
        Audio::resetRecord();
    }
    void TearDown() override {
        ProjectileFactory::clearPool();
        BitmapManager::removeAll();
        SoundManager::removeAllSample();
        Audio::resetRecord();
    }

    static std::vector<std::unique_ptr<Projectile>>& pool() {
        return ProjectileFactory::projectilePool;
    }

    SAMPLE* vulcanSample = nullptr;
    SAMPLE* beamSample = nullptr;
};

// What a fired shot looks like once its weapon has placed it.
struct ShotSeen {
    int angle;
    int x;
    int y;
    bool operator==(const ShotSeen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShotSeen& shot) {
    return out << "{angle " << shot.angle << " at (" << shot.x << ", " << shot.y << ")}";
}

// The shots in the pool from index `from` on, in pool order.
inline std::vector<ShotSeen> shotsFrom(size_t from) {
    std::vector<ShotSeen> seen;
    const auto& pool = ProjectileFactory::projectilePool;
    for (size_t i = from; i < pool.size(); ++i) {
        seen.push_back({pool[i]->getAngle(), pool[i]->getX(), pool[i]->getY()});
    }
    return seen;
}
