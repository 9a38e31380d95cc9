// Records the golden games: scripted pilots play the real level headless, each game is
// recorded through the same recorder as `korvash --record`, replayed once to take the state
// digest after every tick, and written with those digests.
//   record_golden GAME_FOLDER OUTPUT_FOLDER     (scripts/record_golden.sh runs it)
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/playinput.h"
#include "shell/replaysession.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/powerup.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "world/enemyfactory.h"
#include "world/gamerandom.h"

namespace {

using namespace PlayInput;

// What the game looked like before its last tick, for the summary.
struct Log {
    int bossDyingTick = -1;
    int bossDeadTick = -1;
    int powerUpsTaken = 0;
    int lastPowerUpTick = -1;
    int lifeAtEnd = 0;
    int scoreAtEnd = 0;
    int weaponLevelAtEnd = 0;
};

// The key set of a tick, chosen from the state of the game before it.
using Pilot = std::function<uint8_t(const PlayState& play, int tick, Log& log)>;

// Up or down towards `targetY`, within two pixels.
uint8_t level(const Ship& ship, int targetY) {
    if (ship.y < targetY - 2) {
        return KEYS_DOWN;
    }
    if (ship.y > targetY + 2) {
        return KEYS_UP;
    }
    return KEYS_NONE;
}

// The nearest enemy ahead of the ship that can still be hit, or null.
Enemy* nearestAhead(const Ship& ship) {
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

int activePowerUps() {
    int count = 0;
    for (const auto& powerUp : PowerUp::powerUpPool) {
        count += powerUp->isActive() ? 1 : 0;
    }
    return count;
}

// Flies at the enemies without firing until the ship has no life left.
uint8_t rammer(const PlayState&, int, Log&) {
    Ship& ship = *PlayState::ship;
    uint8_t keys = ship.x < 300 ? KEYS_RIGHT : KEYS_NONE;
    if (Enemy* target = nearestAhead(ship)) {
        keys |= level(ship, target->y + target->getHeight() / 2 - ship.getHeight() / 2);
    }
    return keys;
}

// Fires all the time and chases the power-ups as they come; leaves a second after the last.
uint8_t collector(const PlayState&, int tick, Log& log) {
    Ship& ship = *PlayState::ship;
    const int waiting = activePowerUps();
    if (waiting == 0) {
        return tick - log.lastPowerUpTick >= 100 ? KEYS_LEAVE : KEYS_FIRE;
    }
    PowerUp* next = nullptr;
    for (const auto& owned : PowerUp::powerUpPool) {
        PowerUp* powerUp = owned.get();
        if (powerUp->isActive() && powerUp->x + powerUp->getWidth() > ship.x &&
            (!next || powerUp->x < next->x)) {
            next = powerUp;
        }
    }
    uint8_t keys = KEYS_FIRE;
    if (next && next->x < GameManager::GAME_WIDTH) {
        keys |= level(ship, next->y + next->getHeight() / 2 - ship.getHeight() / 2);
        keys |= next->x > ship.x + ship.getWidth() + 40 ? KEYS_RIGHT : KEYS_NONE;
        keys |= next->x < ship.x ? KEYS_LEFT : KEYS_NONE;
    } else {
        keys |= ship.x > 100 ? KEYS_LEFT : KEYS_NONE;
        if (Enemy* target = nearestAhead(ship)) {
            keys |= level(ship, target->y + target->getHeight() / 2 - 25);
        }
    }
    return keys;
}

// The whole-game pilot of the full-game test: keeps the gun level with the boss once it is on
// screen, otherwise with the nearest enemy ahead, fires all the time, flies to x 380 and holds
// A and D there, which also keeps a ship without life playing. Leaves two seconds after the
// boss is dead.
uint8_t bossHunter(const PlayState& play, int tick, Log& log) {
    Ship& ship = *PlayState::ship;
    Boss& boss = *play.getBoss();
    if (boss.isDying() && log.bossDyingTick < 0) {
        log.bossDyingTick = tick;
    }
    if (boss.isDead()) {
        if (log.bossDeadTick < 0) {
            log.bossDeadTick = tick;
        }
        return tick - log.bossDeadTick >= 200 ? KEYS_LEAVE : KEYS_FIRE | KEYS_LEFT | KEYS_RIGHT;
    }
    uint8_t keys = KEYS_FIRE;
    keys |= ship.x < 380 && ship.getLife() > 30 ? KEYS_RIGHT : KEYS_LEFT | KEYS_RIGHT;
    int targetY = ship.y;
    if (boss.x < GameManager::GAME_WIDTH) {
        targetY = boss.y + 10; // shots cross the boss's lower, vulnerable part
    } else if (Enemy* nearest = nearestAhead(ship)) {
        targetY = nearest->y + nearest->getHeight() / 2 - 25;
    }
    return keys | level(ship, targetY);
}

struct Golden {
    const char* name;
    Pilot pilot;
};

// Plays one scripted game through the recorder; returns false when it did not end by itself.
bool playScripted(ReplaySession::Recorder& recorder, const Pilot& pilot, Log& log) {
    constexpr int TICK_LIMIT = 30000;
    auto* play = dynamic_cast<PlayState*>(recorder.newGame());
    int tick = 0;
    PlayInput::setSource([&]() -> uint8_t {
        if (tick >= TICK_LIMIT) {
            return KEYS_LEAVE;
        }
        Ship& ship = *PlayState::ship;
        log.lifeAtEnd = ship.getLife();
        log.scoreAtEnd = GameManager::game_score;
        log.weaponLevelAtEnd = ship.getCurrentWeapon()->getWeaponLevel();
        const int taken = static_cast<int>(PowerUp::powerUpPool.size()) - activePowerUps();
        if (taken > log.powerUpsTaken) {
            log.powerUpsTaken = taken;
            log.lastPowerUpTick = tick;
        }
        return pilot(*play, tick++, log);
    });
    GameTimer::setWaitHook([] { GameTimer::game_ticker = 1; });
    key[KEY_A] = 1; // leaves the game-over screen
    GameStateManager::runNested(play);
    key[KEY_A] = 0;
    GameTimer::setWaitHook(nullptr);
    PlayInput::setSource(nullptr);
    return tick < TICK_LIMIT;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: record_golden GAME_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path output = std::filesystem::absolute(argv[2]);
    std::filesystem::current_path(argv[1]);
    const std::string startError = ReplaySession::startHeadless();
    if (!startError.empty()) {
        std::fprintf(stderr, "record_golden: the library did not start: %s\n", startError.c_str());
        return 1;
    }

    const Golden goldens[] = {
        {"dies_early", rammer},
        {"all_powerups", collector},
        {"boss_kill", bossHunter},
    };
    int status = 0;
    for (const Golden& golden : goldens) {
        const std::string file = (output / (std::string(golden.name) + ".kvr")).string();
        // Each golden game starts where a fresh process does.
        GameRandom::restart(0);
        Log log;
        bool ended = false;
        Replay::Game game;
        {
            ReplaySession::Recorder recorder(file);
            ended = playScripted(recorder, golden.pilot, log);
            game = recorder.game();
        }
        const ReplaySession::Outcome outcome = ReplaySession::playHeadless(game, false);
        if (!ended || outcome.endedEarly) {
            std::fprintf(stderr, "record_golden: %s did not %s\n", golden.name,
                         ended ? "replay to its end" : "end within the tick limit");
            status = 1;
            continue;
        }
        for (std::size_t tick = 0; tick < outcome.digests.size(); ++tick) {
            game.digests.push_back({static_cast<int>(tick), outcome.digests[tick]});
        }
        const std::string error = ReplaySession::save(file, game);
        if (!error.empty()) {
            std::fprintf(stderr, "record_golden: %s: %s\n", file.c_str(), error.c_str());
            status = 1;
            continue;
        }
        std::printf("%s: %zu ticks, final %s; life %d, score %d, weapon level %d, power-ups %d "
                    "(last in tick %d), boss dying in tick %d, dead in tick %d\n",
                    golden.name, game.keys.size(), Replay::hex(outcome.digests.back()).c_str(),
                    log.lifeAtEnd, log.scoreAtEnd, log.weaponLevelAtEnd, log.powerUpsTaken,
                    log.lastPowerUpTick, log.bossDyingTick, log.bossDeadTick);
    }
    return status;
}
