// The level and props readers with the enemy and prop factories behind them, then one
// update and draw of everything they placed. The first byte splits the rest of the input
// into the level file and the props file.
#include <cstddef>
#include <cstdint>

#include "fuzz/headless.h"
#include "resources/contentfile.h"
#include "shell/seams.h"
#include "sprites/backgroundprop.h"
#include "sprites/enemy.h"
#include "sprites/powerup.h"
#include "weapons/projectilefactory.h"
#include "world/propfactory.h"

namespace {

PlayState* play = nullptr;

void setUp() {
    fuzzing::startHeadless();
    fuzzing::enterScriptFolder();
    // Sheets of the game's sizes, so the factories build what the real level builds.
    const struct {
        BitmapKeys key;
        int w;
        int h;
    } sheets[] = {{BMP_SHIP, 200, 40},
                  {BMP_VULCAN, 40, 10},
                  {BMP_BEAM, 64, 12},
                  {BMP_ASTEROID_FLYING, 160, 40},
                  {BMP_ASTEROID_HIT, 160, 40},
                  {BMP_ASTEROID_DESTROYED, 160, 40},
                  {BMP_BULLET_HEAD_FLYING, 128, 24},
                  {BMP_BULLET_HEAD_HIT, 128, 24},
                  {BMP_EXPLOSION, 128, 32},
                  {BMP_SWIRL_FLYING, 128, 32},
                  {BMP_SWIRL_HIT, 128, 32},
                  {BMP_POWER_UP, 128, 32},
                  {BMP_SPACE_JUNKS, 73, 35}};
    for (const auto& sheet : sheets) {
        BITMAP* bitmap = create_bitmap(sheet.w, sheet.h);
        clear_to_color(bitmap, makecol(200, 100, 0));
        BitmapManager::addBitmap(sheet.key, bitmap);
    }
    fuzzing::registerSilence();
    PlayState::ship = fuzzing::makeShip();
    play = new PlayState();
    // The state empties the registries and deletes the ship, before the leak check at exit.
    std::atexit([] { delete play; });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t levelSize = (size - 1) * data[0] / 255;
    PACKFILE* level = ContentFile::openBytes(data + 1, levelSize);
    PACKFILE* props = ContentFile::openBytes(data + 1 + levelSize, size - 1 - levelSize);
    play->createLevel(level, "");
    play->createProps(props, "");
    pack_fclose(level);
    pack_fclose(props);

    for (const auto& enemy : EnemyFactory::enemyPool) {
        enemy->update();
        enemy->draw();
    }
    for (const auto& powerUp : PowerUp::powerUpPool) {
        powerUp->update();
        powerUp->draw();
    }
    for (const auto& prop : PropFactory::propPool) {
        prop->update();
        prop->draw();
    }
    // The game's own tear-down, which also hands the pools' memory back: a pool that kept its
    // capacity would grow along other code for the next input than for this one.
    play->unloadLevel(1);
    Seams::clearMessages();
    return 0;
}
