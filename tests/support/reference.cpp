/*
 * Finds hits by walking the enemy pool in order and repaints the backdrop and heads-up display in
 * full on each call. Play's overrides pass the game's shared state to free functions that take
 * their pool and bitmaps as arguments. Two of the overrides draw into GameManager::buffer, and
 * backgroundStep clears it, so that step has to come before other drawing of the same tick.
 */
#include "support/reference.h"

#include "resources/bitmapmanager.h"
#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "sprites/enemy.h"
#include "weapons/projectile.h"
#include "world/enemyfactory.h"

namespace Reference {

// The conditions in the order the rule states them, the box test first.
Enemy* firstHitInPool(const EnemyGrid::Pool& pool, Projectile* shot) {
    for (const auto& owned : pool) {
        Enemy* enemy = owned.get();
        if (shot->collides(enemy) && shot->isActive() && !shot->isHostile() && !enemy->isDead() &&
            !enemy->isDying()) {
            return enemy;
        }
    }
    return nullptr;
}

void drawBackground(BITMAP* frame, BITMAP* scrollBuffer, BITMAP* tile, int offset) {
    if (tile && tile->w > 0 && tile->h > 0) {
        for (int column = -tile->w; column < tile->w + GameManager::GAME_WIDTH; column += tile->w) {
            const int left = column + offset;
            // Skips a column that ends at or before the left edge: a tile 100 wide at offset -30
            // gives left -130, skipped, then -30, drawn.
            if (left + tile->w <= 0) {
                continue;
            }
            for (int top = 0; top < GameManager::GAME_HEIGHT; top += tile->h) {
                draw_sprite(scrollBuffer, tile, left, top);
            }
        }
    }
    draw_sprite(frame, scrollBuffer, 0, 0);
}

void Play::backgroundStep() {
    clear_bitmap(GameManager::buffer);
    GameBackground* backdrop = getBackground();
    if (!backdrop) {
        return;
    }
    // Blackened once on creation, because create_bitmap leaves the pixels undefined and masked
    // drawing does not cover them where a tile is transparent.
    if (!scrollBuffer) {
        scrollBuffer.reset(create_bitmap(GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT));
        clear_to_color(scrollBuffer.get(), makecol(0, 0, 0));
    }
    backdrop->update();
    drawBackground(GameManager::buffer, scrollBuffer.get(),
                   BitmapManager::getBitmap(BMP_BACKGROUND), backdrop->getScrollOffset());
}

Enemy* Play::enemyHitBy(Projectile* shot) {
    return firstHitInPool(EnemyFactory::enemyPool, shot);
}

void Play::drawHeadsUpDisplay() {
    HudBand::paintBand(GameManager::buffer, GameManager::GAME_WIDTH, hudValues());
    HudBand::paintOwedTicks(GameManager::buffer, GameManager::GAME_WIDTH,
                            static_cast<int>(GameTimer::game_ticker.load()));
}

} // namespace Reference
