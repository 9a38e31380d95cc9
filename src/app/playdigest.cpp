#include "app/playdigest.h"

#include "app/replay.h"
#include "shell/gamemanager.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/powerup.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "weapons/projectilefactory.h"
#include "world/enemyfactory.h"

namespace PlayDigest {

namespace {

void addPlace(Replay::Fnv1a& hash, const Sprite& sprite) {
    hash.addInt(sprite.x);
    hash.addInt(sprite.y);
    hash.addInt(sprite.status);
}

} // namespace

uint64_t of(const PlayState& play) {
    Replay::Fnv1a hash;
    hash.addInt(play.getTickCount());
    hash.addInt(GameManager::game_score);
    // The stage after the first (whose games were recorded before there were others, and
    // keep their digests): a tick of stage 2 never digests as the same tick of stage 1.
    if (PlayState::currentLevel > 1) {
        hash.addInt('L');
        hash.addInt(PlayState::currentLevel);
    }

    // Each part starts with a tag, and each list with its length, so that no two different
    // states feed the hash the same sequence of numbers.
    hash.addInt('S');
    if (Ship* ship = PlayState::ship) {
        addPlace(hash, *ship);
        hash.addInt(ship->getLife());
        hash.addInt(ship->getRecoveryCounter());
        Weapon* weapon = ship->getCurrentWeapon();
        hash.addInt(weapon ? weapon->getWeaponLevel() : -1);
    }

    hash.addInt('B');
    if (Boss* boss = play.getBoss()) {
        addPlace(hash, *boss);
        hash.addInt(boss->getLife());
    }

    hash.addInt('E');
    int live = 0;
    for (const auto& enemy : EnemyFactory::enemyPool) {
        live += enemy->isDead() ? 0 : 1;
    }
    hash.addInt(live);
    for (const auto& enemy : EnemyFactory::enemyPool) {
        if (!enemy->isDead()) {
            addPlace(hash, *enemy);
            hash.addInt(enemy->getLife());
        }
    }

    hash.addInt('P');
    hash.addInt(static_cast<int32_t>(ProjectileFactory::projectilePool.size()));
    for (const auto& shot : ProjectileFactory::projectilePool) {
        addPlace(hash, *shot);
        hash.addInt(shot->isActive() ? 1 : 0);
        hash.addInt(shot->isHostile() ? 1 : 0);
        hash.addInt(shot->getPower());
    }

    hash.addInt('U');
    int waiting = 0;
    for (const auto& powerUp : PowerUp::powerUpPool) {
        waiting += powerUp->isActive() ? 1 : 0;
    }
    hash.addInt(waiting);
    for (const auto& powerUp : PowerUp::powerUpPool) {
        if (powerUp->isActive()) {
            hash.addInt(powerUp->x);
            hash.addInt(powerUp->y);
        }
    }
    return hash.value();
}

} // namespace PlayDigest
