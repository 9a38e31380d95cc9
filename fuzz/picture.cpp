// A picture as the game takes it in: checked and loaded from its bytes, registered under
// every key, cut into the animations of every kind that uses a sheet, and each kind updated
// and drawn once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/headless.h"
#include "resources/contentfile.h"
#include "shell/seams.h"
#include "sprites/backgroundprop.h"
#include "sprites/cylops.h"
#include "sprites/enemy.h"
#include "sprites/gamebackground.h"
#include "sprites/powerup.h"
#include "weapons/projectile.h"
#include "weapons/projectilefactory.h"
#include "world/gamerandom.h"
#include "world/propfactory.h"
#include "world/updownfireaction.h"

namespace {

// The sheets of four frames side by side; the game refuses them narrower than 4 pixels.
constexpr BitmapKeys SHEETS[] = {BMP_SHIP,
                                 BMP_VULCAN,
                                 BMP_BEAM,
                                 BMP_ASTEROID_FLYING,
                                 BMP_ASTEROID_HIT,
                                 BMP_ASTEROID_DESTROYED,
                                 BMP_BULLET_HEAD_FLYING,
                                 BMP_BULLET_HEAD_HIT,
                                 BMP_EXPLOSION,
                                 BMP_SWIRL_FLYING,
                                 BMP_SWIRL_HIT,
                                 BMP_BOSS1_NORMAL,
                                 BMP_BOSS1_HIT,
                                 BMP_BOSS1_DYING,
                                 BMP_POWER_UP};

void register_(BitmapKeys key, BITMAP* picture) {
    // A sub-bitmap of the whole picture per key: the registry destroys each of its own.
    BitmapManager::addBitmap(key, create_sub_bitmap(picture, 0, 0, picture->w, picture->h));
}

// Where the game's dice stand when the next roll is a 5, on which the boss starts firing
// (UpDownFireAction).
uint64_t firingDice = 0;

uint64_t findFiringDice() {
    for (uint64_t drawn = 0;; ++drawn) {
        GameRandom::restart(drawn);
        if (GameRandom::next() % 10 + 1 == 5) {
            return drawn;
        }
    }
}

void step(Sprite* sprite) {
    sprite->update();
    sprite->draw();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startHeadless();
    // The S swirl reads its movement script as it is built; without one every input would
    // end in a message about the missing file instead of the swirl the game builds.
    fuzzing::enterScriptFolder();
    fuzzing::registerSilence();
    firingDice = findFiringDice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string fault;
    BITMAP* picture = ContentFile::pictureFromBytes(data, size, 1, 1, fault);
    if (!picture) {
        return 0;
    }
    if (picture->w >= 4) {
        for (BitmapKeys sheet : SHEETS) {
            register_(sheet, picture);
        }
    }
    register_(BMP_SPACE_JUNKS, picture);
    if (picture->w >= PlayState::BACKGROUND_MIN_WIDTH &&
        picture->h >= PlayState::BACKGROUND_MIN_HEIGHT) {
        register_(BMP_BACKGROUND, picture);
    }

    // Every input throws the same dice, and so that the boss's shots are cut from the picture
    // too, they are ones on which the boss fires at once.
    GameRandom::restart(firingDice);
    PlayState::ship = fuzzing::makeShip();
    std::vector<Sprite*> sprites{PlayState::ship};
    for (char c : {'O', 'B', 'S', 's'}) {
        if (Enemy* enemy = EnemyFactory::getEnemy(c)) {
            enemy->move(300, 200);
            sprites.push_back(enemy);
        }
    }
    for (char c : {'J', 'j'}) {
        if (BackgroundProp* prop = PropFactory::getProp(c)) {
            sprites.push_back(prop);
        }
    }
    for (ProjectileTypes type : {PROJECTILE_VULCAN, PROJECTILE_BEAM}) {
        if (Projectile* shot = ProjectileFactory::getProjectile(type, 0, false)) {
            shot->move(100, 100);
            sprites.push_back(shot);
        }
    }
    sprites.push_back(new PowerUp(200, 200, 32, 32, 2, true));
    Cyclops* boss = new Cyclops(400, 240, 50, 50, 1, STATUS_ALIVE, 1000, 1);
    boss->setAction(new UpDownFireAction(boss, PlayState::ship));
    sprites.push_back(boss);
    PlayState::ship->fireWeapon();
    for (Sprite* sprite : sprites) {
        step(sprite);
    }
    // Without a tile (the picture is too small for one) the backdrop is the same black screen
    // whatever the bytes were, and building its screen-sized buffer cost more than all the rest.
    if (BITMAP* tile = BitmapManager::getBitmap(BMP_BACKGROUND)) {
        GameBackground background(tile, SCROLL_LEFT, 1, GameManager::GAME_WIDTH);
        background.update();
        background.draw();
    }

    for (Sprite* sprite : sprites) {
        delete sprite;
    }
    PlayState::ship = nullptr;
    // Emptied as the game's level tear-down does, memory and all: a pool that kept its
    // capacity would grow along other code for the next input.
    std::vector<std::unique_ptr<Projectile>>().swap(ProjectileFactory::projectilePool);
    BitmapManager::removeAll();
    destroy_bitmap(picture);
    Seams::clearMessages();
    return 0;
}
