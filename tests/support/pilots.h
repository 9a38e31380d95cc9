#pragma once

// Scripted pilots that fly the real level from the state of the game: the golden games'
// recorder and the whole-game test share them. Each returns the key set of the next tick
// (Input bits) from the state before it.
#include <cstdint>

#include "shell/gamemanager.h"
#include "shell/input.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/powerup.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "world/enemyfactory.h"

namespace pilots {

// The key that brings `at` towards `target` (`less` lowers it, `more` raises it), or none
// within two pixels.
inline uint8_t towards(int at, int target, uint8_t less, uint8_t more) {
    if (at < target - 2) {
        return more;
    }
    return at > target + 2 ? less : uint8_t{Input::KEYS_NONE};
}

// Up or down towards `targetY`.
inline uint8_t level(const Ship& ship, int targetY) {
    return towards(ship.y, targetY, Input::KEYS_UP, Input::KEYS_DOWN);
}

// Left or right towards `targetX`.
inline uint8_t across(const Ship& ship, int targetX) {
    return towards(ship.x, targetX, Input::KEYS_LEFT, Input::KEYS_RIGHT);
}

// The nearest enemy ahead of the ship that can still be hit, or null.
inline Enemy* nearestAhead(const Ship& ship) {
    Enemy* nearest = nullptr;
    for (const auto& owned : EnemyFactory::enemyPool) {
        Enemy* enemy = owned.get();
        const bool ahead = enemy->x > ship.x + ship.getWidth() && enemy->isVisible();
        if (ahead && !enemy->isDying() && !enemy->isDead() && (!nearest || enemy->x < nearest->x)) {
            nearest = enemy;
        }
    }
    return nearest;
}

// The first power-up not yet collected whose right edge is still right of the ship, or null.
inline PowerUp* nextPowerUp(const Ship& ship) {
    PowerUp* next = nullptr;
    for (const auto& owned : PowerUp::powerUpPool) {
        PowerUp* powerUp = owned.get();
        if (powerUp->isActive() && powerUp->x + powerUp->getWidth() > ship.x &&
            (!next || powerUp->x < next->x)) {
            next = powerUp;
        }
    }
    return next;
}

// Rows the ship's top may stand in, out of the boss's sight: it fires only at a ship that
// overlaps the rows it patrols, which begin below this strip.
constexpr int TOP_STRIP_Y = 21;

// A pilot that wins: fires all the time, takes the power-ups that come on screen and meets
// the enemies ahead level with its gun, staying near the left edge. Once the boss flies in it
// climbs into the top strip, out of the boss's reach, and lets the widened gun's downward
// shots hit the boss from there, keeping a distance at which they reach it.
inline uint8_t ace(const PlayState& play) {
    using namespace Input;
    const Ship& ship = *PlayState::ship;
    const Boss* boss = play.getBoss();
    uint8_t keys = KEYS_FIRE;
    if (boss && !boss->isDead() && boss->x < GameManager::GAME_WIDTH + 200) {
        // A downward shot drops about as far as it flies ahead: meet the boss's middle.
        const int gunY = TOP_STRIP_Y + 20;
        const int drop = boss->y + boss->getHeight() / 2 - gunY;
        const int targetX = boss->x + boss->getWidth() / 4 - drop;
        return keys | level(ship, TOP_STRIP_Y) | across(ship, targetX < 3 ? 3 : targetX);
    }
    PowerUp* next = nextPowerUp(ship);
    if (next && next->x < GameManager::GAME_WIDTH) {
        keys |= level(ship, next->y + next->getHeight() / 2 - ship.getHeight() / 2);
        keys |= next->x > ship.x + ship.getWidth() + 40 ? KEYS_RIGHT : KEYS_NONE;
        keys |= next->x < ship.x ? KEYS_LEFT : KEYS_NONE;
        return keys;
    }
    return keys | level(ship, TOP_STRIP_Y) | across(ship, 3);
}

} // namespace pilots
