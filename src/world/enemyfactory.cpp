#include "world/enemyfactory.h"

#include <allegro.h>

#include "resources/bitmapmanager.h"
#include "sprites/asteroid.h"
#include "sprites/bullethead.h"
#include "sprites/ship.h"
#include "sprites/swirl.h"
#include "states/playstate.h"
#include "world/attackretreataction.h"
#include "world/linereader.h"
#include "world/movementgenerator.h"
#include "world/predefinedattackaction.h"

std::vector<Enemy*> EnemyFactory::enemyPool;

namespace {

// Where a new enemy waits, off screen, until the level loading moves it.
constexpr int START_X = 1000;
constexpr int START_Y = 700;
// Length of the movement buffer a straight-attack swirl is given.
constexpr int MOVEMENT_BUFFER = 100;

// The box of an enemy is one frame of its four-frame flying sheet.
struct Box {
    int width;
    int height;
};

bool frameBox(BitmapKeys sheetKey, Box& box) {
    BITMAP* sheet = BitmapManager::getBitmap(sheetKey);
    if (!sheet) {
        return false;
    }
    box = {sheet->w / 4, sheet->h};
    return true;
}

Enemy* makeStraightAttackSwirl(const Box& box) {
    Swirl* swirl = new Swirl(START_X, START_Y, box.width, box.height, 1, STATUS_ALIVE, 30, 1);
    Weapon* gun = swirl->getCurrentWeapon();
    gun->setFireRate(50);
    gun->incrementWeaponLevel();
    // The action takes the buffer over and frees it; its behaviour does not read it.
    swirl->setAction(
        new PredefinedAttackAction(swirl, PlayState::ship, new int[MOVEMENT_BUFFER]()));

    // The script is read for every S swirl, and what it holds is not used: the swirl flies
    // as its action says.
    PACKFILE* script = openTextFile(EnemyFactory::MOVEMENT_SCRIPT);
    MovementGenerator::generateMovementFromFile(script);
    if (script) {
        pack_fclose(script);
    }
    return swirl;
}

Enemy* makeAttackRetreatSwirl(const Box& box) {
    Swirl* swirl = new Swirl(START_X, START_Y, box.width, box.height, 1, STATUS_ALIVE, 1, 1);
    swirl->getCurrentWeapon()->setFireRate(30);
    swirl->setAction(new AttackRetreatAction(swirl));
    return swirl;
}

} // namespace

Enemy* EnemyFactory::getEnemy(char c) {
    Box box{};
    switch (c) {
    case 'O':
        if (!frameBox(BMP_ASTEROID_FLYING, box)) {
            return nullptr;
        }
        return new Asteroid(START_X, START_Y, box.width, box.height, 2, STATUS_ALIVE, 50, 1);
    case 'B':
        if (!frameBox(BMP_BULLET_HEAD_FLYING, box)) {
            return nullptr;
        }
        return new BulletHead(START_X, START_Y, box.width, box.height, 2, STATUS_ALIVE, 25, 1);
    case 'S':
        if (!frameBox(BMP_SWIRL_FLYING, box)) {
            return nullptr;
        }
        return makeStraightAttackSwirl(box);
    case 's':
        if (!frameBox(BMP_SWIRL_FLYING, box)) {
            return nullptr;
        }
        return makeAttackRetreatSwirl(box);
    default:
        return nullptr;
    }
}

void EnemyFactory::clearPool() {
    for (Enemy* enemy : enemyPool) {
        delete enemy;
    }
    std::vector<Enemy*>().swap(enemyPool);
}
