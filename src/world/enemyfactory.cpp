#include "world/enemyfactory.h"

#include <allegro.h>
#include <string>
#include <utility>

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
#include "world/scriptedattackaction.h"

std::vector<std::unique_ptr<Enemy>> EnemyFactory::enemyPool;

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

// What each character of the level file makes. Every enemy starts alive with recovery rate
// 1; a swirl's gun gets its own fire rate, and the straight attacker's is raised a level.
struct Kind {
    char c;
    BitmapKeys flyingSheet;
    int speed;
    int life;
    int fireRate;
    Enemy* (*make)(const Kind& kind, const Box& box);
    // The movement script a scripted swirl follows; null for the other kinds.
    const char* script = nullptr;
};

template <typename Drifter> Enemy* makeDrifter(const Kind& kind, const Box& box) {
    return new Drifter(START_X, START_Y, box.width, box.height, kind.speed, STATUS_ALIVE, kind.life,
                       1);
}

Swirl* makeSwirl(const Kind& kind, const Box& box) {
    Swirl* swirl =
        new Swirl(START_X, START_Y, box.width, box.height, kind.speed, STATUS_ALIVE, kind.life, 1);
    swirl->getCurrentWeapon()->setFireRate(kind.fireRate);
    return swirl;
}

Enemy* makeStraightAttackSwirl(const Kind& kind, const Box& box) {
    Swirl* swirl = makeSwirl(kind, box);
    swirl->getCurrentWeapon()->incrementWeaponLevel();
    // The action takes the buffer over and frees it; its behaviour does not read it.
    swirl->setAction(
        new PredefinedAttackAction(swirl, PlayState::ship, new int[MOVEMENT_BUFFER]()));

    // The script is read for every S swirl, and what it holds is not used: the swirl flies
    // as its action says.
    std::string openFailure;
    PACKFILE* script = openTextFile(EnemyFactory::MOVEMENT_SCRIPT, openFailure);
    MovementGenerator::generateMovementFromFile(script, openFailure);
    if (script) {
        pack_fclose(script);
    }
    return swirl;
}

// Armed like the straight attacker, it flies the path its script draws once it is on screen.
Enemy* makeScriptedSwirl(const Kind& kind, const Box& box) {
    Swirl* swirl = makeSwirl(kind, box);
    swirl->getCurrentWeapon()->incrementWeaponLevel();
    std::string openFailure;
    PACKFILE* script = openTextFile(kind.script, openFailure);
    MovementGenerator::Movement steps =
        MovementGenerator::generateMovementFromFile(script, openFailure);
    if (script) {
        pack_fclose(script);
    }
    swirl->setAction(new ScriptedAttackAction(swirl, PlayState::ship, std::move(steps)));
    return swirl;
}

Enemy* makeAttackRetreatSwirl(const Kind& kind, const Box& box) {
    Swirl* swirl = makeSwirl(kind, box);
    swirl->setAction(new AttackRetreatAction(swirl));
    return swirl;
}

constexpr Kind KINDS[] = {
    // c, flying sheet, speed, life, fire rate, maker
    {'O', BMP_ASTEROID_FLYING, 2, 50, 0, makeDrifter<Asteroid>},
    {'B', BMP_BULLET_HEAD_FLYING, 2, 25, 0, makeDrifter<BulletHead>},
    {'S', BMP_SWIRL_FLYING, 1, 30, 50, makeStraightAttackSwirl},
    {'s', BMP_SWIRL_FLYING, 1, 1, 30, makeAttackRetreatSwirl},
    // Scripted swirls, for the later stages and for closing the edges of the field.
    {'U', BMP_SWIRL_FLYING, 1, 30, 50, makeScriptedSwirl, EnemyFactory::SKIM_SCRIPT},
    {'W', BMP_SWIRL_FLYING, 1, 30, 50, makeScriptedSwirl, EnemyFactory::WEAVE_SCRIPT},
};

} // namespace

Enemy* EnemyFactory::getEnemy(char c) {
    for (const Kind& kind : KINDS) {
        if (kind.c != c) {
            continue;
        }
        BITMAP* sheet = BitmapManager::getBitmap(kind.flyingSheet);
        if (!sheet) {
            return nullptr;
        }
        return kind.make(kind, {sheet->w / 4, sheet->h});
    }
    return nullptr;
}

void EnemyFactory::clearPool() {
    std::vector<std::unique_ptr<Enemy>>().swap(enemyPool);
}
