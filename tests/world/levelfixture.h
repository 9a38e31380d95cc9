#pragma once

#include <allegro.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "resources/bitmapmanager.h"
#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "sprites/asteroid.h"
#include "sprites/backgroundprop.h"
#include "sprites/bullethead.h"
#include "sprites/fixtures.h"
#include "sprites/powerup.h"
#include "sprites/swirl.h"
#include "states/playstate.h"
#include "support/tempdir.h"
#include "weapons/projectilefactory.h"
#include "world/attackretreataction.h"
#include "world/enemyfactory.h"
#include "world/predefinedattackaction.h"
#include "world/propfactory.h"
#include "world/scriptedattackaction.h"

namespace levelfixture {

// The junk sheet the props are cut from: 73 x 35, its two pieces in different colours so a
// prop's picture tells which slice it shows.
inline int junkColour(int x) {
    return x < 38 ? makecol(200, 100, 0) : makecol(0, 100, 200);
}

inline BITMAP* makeJunkSheet(int width, int height) {
    BITMAP* sheet = create_bitmap(width, height);
    for (int x = 0; x < width; ++x) {
        vline(sheet, x, 0, height - 1, junkColour(x));
    }
    return sheet;
}

// Stand-in sheets for every key the game registers (8 x 6 frames, see sprites/fixtures.h),
// except the junk sheet, which is made to the real size.
inline void registerSheets(bool withJunk = true) {
    for (BitmapKeys key : sheets::ALL_SPRITE_KEYS) {
        if (key != BMP_SPACE_JUNKS) {
            BitmapManager::addBitmap(key, sheets::makeSheet(key));
        }
    }
    if (withJunk) {
        BitmapManager::addBitmap(BMP_SPACE_JUNKS, makeJunkSheet(73, 35));
    }
}

// Deletes whatever a test left in the pools and registries.
inline void releaseEverything() {
    EnemyFactory::clearPool();
    ProjectileFactory::clearPool();
    PowerUp::powerUpPool.clear();
    PropFactory::clearPool();
    BitmapManager::removeAll();
    SoundManager::removeAllSample();
    SoundManager::removeAllMIDI();
}

// What an object of the level is, as the level file writes it.
inline char kindOf(Enemy* enemy) {
    if (dynamic_cast<Asteroid*>(enemy)) {
        return 'O';
    }
    if (dynamic_cast<BulletHead*>(enemy)) {
        return 'B';
    }
    if (dynamic_cast<Swirl*>(enemy)) {
        if (dynamic_cast<PredefinedAttackAction*>(enemy->getAction())) {
            return 'S';
        }
        if (dynamic_cast<AttackRetreatAction*>(enemy->getAction())) {
            return 's';
        }
        // U and W differ only in the script they fly.
        if (dynamic_cast<ScriptedAttackAction*>(enemy->getAction())) {
            return '~';
        }
    }
    return '?';
}

struct Placed {
    char kind;
    int x;
    int y;
    bool operator==(const Placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.kind << "(" << p.x << "," << p.y << ")";
}

// The enemy pool in order, then the power-up pool in order (power-ups as 'P').
inline std::vector<Placed> levelPools() {
    std::vector<Placed> placed;
    for (const auto& enemy : EnemyFactory::enemyPool) {
        placed.push_back({kindOf(enemy.get()), enemy->x, enemy->y});
    }
    for (const auto& powerUp : PowerUp::powerUpPool) {
        placed.push_back({'P', powerUp->x, powerUp->y});
    }
    return placed;
}

// The prop pool in order; 'J' for the wide piece, 'j' for the narrow one.
inline std::vector<Placed> propPool() {
    std::vector<Placed> placed;
    for (const auto& prop : PropFactory::propPool) {
        placed.push_back({prop->getWidth() == 38 ? 'J' : 'j', prop->x, prop->y});
    }
    return placed;
}

} // namespace levelfixture
