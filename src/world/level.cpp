// The play state's level operations: reading the level and props grids and building and
// tearing down everything a level consists of.

#include <allegro.h>

#include "resources/bitmapmanager.h"
#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "shell/message.h"
#include "sprites/backgroundprop.h"
#include "sprites/cylops.h"
#include "sprites/enemy.h"
#include "sprites/gamebackground.h"
#include "sprites/powerup.h"
#include "sprites/ship.h"
#include "states/playstate.h"

#include "weapons/projectilefactory.h"
#include "world/enemyfactory.h"
#include "world/linereader.h"
#include "world/propfactory.h"
#include "world/stagetable.h"
#include "world/updownfireaction.h"

namespace {

// Both grids divide the screen into 20 x 20 cells (32 x 24 pixels on a 640 x 480 screen).
// The character in column c of line r places its object's top-left corner at
// (c * cellWidth, r * cellHeight); columns past 19 come into view later as everything
// drifts left.
constexpr int GRID_CELLS = 20;

int cellWidth() {
    return GameManager::GAME_WIDTH / GRID_CELLS;
}
int cellHeight() {
    return GameManager::GAME_HEIGHT / GRID_CELLS;
}

// Calls place(c, x, y) for every character of every line, a space included; every line,
// an empty one too, is one row. `limit` is the longest line the format allows.
template <typename Place> void readGrid(PACKFILE* file, int limit, Place place) {
    char line[PlayState::LEVEL_LINE_LIMIT + 1];
    static_assert(PlayState::PROPS_LINE_LIMIT <= PlayState::LEVEL_LINE_LIMIT);
    int y = 0;
    // A read error (the file vanished under the game) ends the file as well.
    while (!pack_feof(file) && !pack_ferror(file)) {
        // The library counts the limit in bytes of its text encoding (UTF-8), so a line with
        // bytes above 127 holds fewer characters; such lines are outside the format anyway.
        readTextLine(file, line, limit + 1);
        int x = 0;
        const char* p = line;
        for (int c = ugetxc(&p); c != 0; c = ugetxc(&p)) {
            place(c, x, y);
            x += cellWidth();
        }
        y += cellHeight();
    }
}

} // namespace

void PlayState::loadLevel(int level) {
    const Stage* stage = StageTable::find(level);
    if (!stage) {
        return;
    }
    bossStartX = 6000;
    tickCount = 0;

    std::string levelFailure;
    PACKFILE* levelFile = openTextFile(stage->levelFile, levelFailure);
    std::string propsFailure;
    PACKFILE* propsFile = openTextFile(stage->propsFile, propsFailure);
    // The first stage's messages give the reason alone; a later stage's name its file too,
    // since the same words could be about any stage.
    if (level > 1) {
        levelFailure = std::string(stage->levelFile) + ": " + levelFailure;
        propsFailure = std::string(stage->propsFile) + ": " + propsFailure;
    }
    createLevel(levelFile, levelFailure);
    createProps(propsFile, propsFailure);

    // One key holds the backdrop of the stage being played: the tile registered under it is
    // kept when it is this stage's picture (the level loaded again in the same game), and
    // replaced when it is another stage's. A second load under a taken key would hand back
    // a copy that nobody owns. The old background, which borrowed the old tile, goes first.
    if (backdropFile != stage->backdrop) {
        background.reset();
        BitmapManager::removeBitmap(BMP_BACKGROUND);
        backdropFile = stage->backdrop;
    }
    BITMAP* tile = BitmapManager::lookupBitmap(BMP_BACKGROUND)
                       ? BitmapManager::getBitmap(BMP_BACKGROUND)
                       : BitmapManager::addBitmap(BMP_BACKGROUND, stage->backdrop,
                                                  BACKGROUND_MIN_WIDTH, BACKGROUND_MIN_HEIGHT);
    background = std::make_unique<GameBackground>(tile, SCROLL_LEFT, 1, GameManager::GAME_WIDTH);
    // Started by run() once the level is built, and by the stage change.
    levelMusic = SoundManager::getMIDI(stage->songKey);

    const BossParameters& strength = stage->boss;
    auto cyclops =
        std::make_unique<Cyclops>(bossStartX, GameManager::GAME_HEIGHT / 2, 50, 50, strength.speed,
                                  STATUS_ALIVE, strength.life, strength.recoveryRate);
    cyclops->setBossMusic(SoundManager::getMIDI(stage->bossSongKey));
    cyclops->setAction(
        new UpDownFireAction(cyclops.get(), ship, strength.burstLength, strength.fireOdds));
    boss = std::move(cyclops);
    bossFullLife = strength.life;

    if (levelFile) {
        pack_fclose(levelFile);
    }
    if (propsFile) {
        pack_fclose(propsFile);
    }
}

void PlayState::createLevel(PACKFILE* file, const std::string& openFailure) {
    if (!file) {
        Message::show("COULD NOT CREATE LEVEL!: %s", openFailure.c_str());
        return;
    }
    readGrid(file, LEVEL_LINE_LIMIT, [](int c, int x, int y) {
        if (c == ' ') {
            return;
        }
        if (c == 'P') {
            PowerUp::powerUpPool.push_back(std::make_unique<PowerUp>(x, y, 32, 32, 2, true));
            return;
        }
        // Characters outside ASCII stand for nothing; narrowing them could alias a letter.
        if (c > 127) {
            return;
        }
        if (std::unique_ptr<Enemy> enemy{EnemyFactory::getEnemy(static_cast<char>(c))}) {
            enemy->move(x, y);
            EnemyFactory::enemyPool.push_back(std::move(enemy));
        }
    });
}

void PlayState::createProps(PACKFILE* file, const std::string& openFailure) {
    if (!file) {
        Message::show("COULD NOT CREATE PROPS!: %s", openFailure.c_str());
        return;
    }
    readGrid(file, PROPS_LINE_LIMIT, [](int c, int x, int y) {
        if (c == ' ' || c > 127) {
            return;
        }
        if (std::unique_ptr<BackgroundProp> prop{PropFactory::getProp(static_cast<char>(c))}) {
            prop->move(x, y);
            PropFactory::propPool.push_back(std::move(prop));
        }
    });
}

// Emptying the pools destroys everything in them.
void PlayState::unloadLevel(int level) {
    if (!StageTable::find(level)) {
        return;
    }
    Audio::stopMidi();

    EnemyFactory::clearPool();
    ProjectileFactory::clearPool();
    std::vector<std::unique_ptr<Projectile>>().swap(ProjectileFactory::projectilePool);
    std::vector<std::unique_ptr<PowerUp>>().swap(PowerUp::powerUpPool);
    PropFactory::clearPool();

    background.reset();
    boss.reset();
}
