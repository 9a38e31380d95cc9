#pragma once

// Scripted pilots that fly the real level from the state of the game: the golden games'
// recorder and the whole-game test share them. Each returns the key set of the next tick
// (Input bits) from the state before it.
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "shell/gamemanager.h"
#include "shell/input.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/powerup.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "weapons/projectilefactory.h"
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

// Where in the top strip a pilot stands to hit the boss with the widened gun's downward
// shots: a shot drops about as far as it flies ahead, so it meets the boss's middle.
inline int strikeX(const Boss& boss) {
    const int gunY = TOP_STRIP_Y + 20;
    const int drop = boss.y + boss.getHeight() / 2 - gunY;
    const int targetX = boss.x + boss.getWidth() / 4 - drop;
    return targetX < 3 ? 3 : targetX;
}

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
        return keys | level(ship, TOP_STRIP_Y) | across(ship, strikeX(*boss));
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

// A pilot that parks: flies to (x, y) and stays there firing, whatever comes.
inline uint8_t parker(int x, int y) {
    const Ship& ship = *PlayState::ship;
    return Input::KEYS_FIRE | level(ship, y) | across(ship, x);
}

// The top-strip camper: stays just below the heads-up band, out of the boss's sight, and
// fires all the time; near the left edge until the boss comes, then along the strip to
// where the widened gun's shots reach it. Only the level's enemies can hurt it there.
inline uint8_t camper(const PlayState& play) {
    const Boss* boss = play.getBoss();
    if (boss && !boss->isDead() && boss->x < GameManager::GAME_WIDTH + 200) {
        return parker(strikeX(*boss), TOP_STRIP_Y);
    }
    return parker(3, TOP_STRIP_Y);
}

// A pilot that dodges and fires. Every tick it tries each of the nine moves (a direction or
// none) for the next LOOKAHEAD ticks, with every enemy, hostile shot and the boss moving on
// as they moved in the last tick, and takes the one that keeps the ship clearest, with a
// pull towards its aim: level with the nearest enemy ahead, the next power-up on screen, or
// the boss's middle. It keeps to the left half, fires all the time, and knows nothing the
// screen does not show. `caution` is the margin in pixels it keeps around what it sees.
class Careful {
  public:
    explicit Careful(int cautionPixels = 6) : caution(cautionPixels) {}

    uint8_t operator()(const PlayState& play) {
        using namespace Input;
        const Ship& ship = *PlayState::ship;
        ++now;
        std::vector<Threat> threats;
        const auto see = [&](const Sprite& sprite, int fallbackDx) {
            Seen& seen = memory[&sprite];
            int dx = fallbackDx;
            int dy = 0;
            if (seen.tick == now - 1) {
                dx = sprite.x - seen.x;
                dy = sprite.y - seen.y;
            }
            seen = {sprite.x, sprite.y, now};
            if (sprite.x < GameManager::GAME_WIDTH + 120 && sprite.x + sprite.width > -10) {
                threats.push_back({sprite.x, sprite.y, sprite.width, sprite.height, dx, dy});
            }
        };
        for (const auto& enemy : EnemyFactory::enemyPool) {
            if (!enemy->isDead()) {
                see(*enemy, -enemy->speed);
            }
        }
        for (const auto& shot : ProjectileFactory::projectilePool) {
            if (shot->isHostile() && shot->isActive()) {
                see(*shot, -shot->speed);
            }
        }
        const Boss* boss = play.getBoss();
        if (boss && !boss->isDead()) {
            see(*boss, -boss->speed);
        }

        const int aimY = aim(play, ship);
        uint8_t best = KEYS_NONE;
        long bestScore = -1000000000L;
        for (const int vx : {-1, 0, 1}) {
            for (const int vy : {-1, 0, 1}) {
                const long score = judge(ship, threats, vx, vy, aimY);
                if (score > bestScore) {
                    bestScore = score;
                    best = static_cast<uint8_t>((vx < 0   ? KEYS_LEFT
                                                 : vx > 0 ? KEYS_RIGHT
                                                          : KEYS_NONE) |
                                                (vy < 0   ? KEYS_UP
                                                 : vy > 0 ? KEYS_DOWN
                                                          : KEYS_NONE));
                }
            }
        }
        return best | KEYS_FIRE;
    }

  private:
    static constexpr int LOOKAHEAD = 40;
    // The ship is hurt only by what reaches this far below its top (its collision rule).
    static constexpr int SHIP_SAFE_TOP = 20;
    static constexpr int HOME_X_MAX = 260;

    struct Seen {
        int x = 0;
        int y = 0;
        int tick = -10;
    };
    struct Threat {
        int x, y, width, height, dx, dy;
    };

    // The row the ship's top wants to be at.
    static int aim(const PlayState& play, const Ship& ship) {
        const Boss* boss = play.getBoss();
        if (boss && !boss->isDead() && boss->x < GameManager::GAME_WIDTH) {
            return boss->y + boss->getHeight() / 2 - ship.getHeight() / 2;
        }
        PowerUp* next = nextPowerUp(ship);
        if (next && next->x < GameManager::GAME_WIDTH) {
            return next->y + next->getHeight() / 2 - ship.getHeight() / 2;
        }
        if (Enemy* target = nearestAhead(ship)) {
            return target->y + target->getHeight() / 2 - ship.getHeight() / 2;
        }
        return GameManager::GAME_HEIGHT / 2 - ship.getHeight() / 2;
    }

    long judge(const Ship& ship, const std::vector<Threat>& threats, int vx, int vy,
               int aimY) const {
        int x = ship.x;
        int y = ship.y;
        const int speed = ship.getSpeed();
        long score = 0;
        for (int t = 1; t <= LOOKAHEAD; ++t) {
            // The ship holds the move for a third of the look-ahead, then stands.
            if (t <= LOOKAHEAD / 3) {
                const int nx = x + vx * speed;
                const int ny = y + vy * speed;
                x = nx <= 0 || nx + ship.getWidth() >= GameManager::GAME_WIDTH ? x : nx;
                y = ny <= 20 || ny + ship.getHeight() >= GameManager::GAME_HEIGHT ? y : ny;
            }
            for (const Threat& threat : threats) {
                const int tx = threat.x + threat.dx * t;
                const int ty = threat.y + threat.dy * t;
                const bool hit = tx - caution < x + ship.getWidth() &&
                                 x < tx + threat.width + caution &&
                                 ty - caution < y + ship.getHeight() &&
                                 y + SHIP_SAFE_TOP < ty + threat.height + caution;
                if (hit) {
                    // A hit soon weighs more than one late in the look-ahead.
                    score -= 100000L * (LOOKAHEAD + 1 - t);
                }
            }
        }
        score -= 20L * std::abs(y - aimY);
        if (x > HOME_X_MAX) {
            score -= 30L * (x - HOME_X_MAX);
        }
        return score;
    }

    int caution;
    int now = 0;
    std::unordered_map<const Sprite*, Seen> memory;
};

} // namespace pilots
