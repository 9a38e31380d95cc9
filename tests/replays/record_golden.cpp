// Records the golden games: scripted pilots play the real level headless, each game is
// recorded through the same recorder as `korvash --record`, replayed once to take the state
// digest after every tick, and written with those digests.
//   record_golden GAME_FOLDER OUTPUT_FOLDER     (scripts/record_golden.sh runs it)
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/headless.h"
#include "app/recorder.h"
#include "app/replayfile.h"
#include "app/replayplay.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/powerup.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "support/pilots.h"
#include "world/enemyfactory.h"
#include "world/gamerandom.h"

namespace {

using namespace Input;

// What the game looked like before its last tick, for the summary.
struct Log {
    int bossDyingTick = -1;
    int bossDeadTick = -1;
    int lifeAtBossDeath = 0;
    int powerUpsTaken = 0;
    int lastPowerUpTick = -1;
    int hitsTaken = 0;
    int lifeAtEnd = 0;
    int scoreAtEnd = 0;
    int weaponLevelAtEnd = 0;
    int shipDestroyedTick = -1;
    bool stageCleared = false;
    // Stages cleared, and the tick the last one was.
    int stagesCleared = 0;
    int lastClearTick = -1;
};

// The key set of a tick, chosen from the state of the game before it.
using Pilot = std::function<uint8_t(const PlayState& play, int tick, Log& log)>;

using pilots::level;
using pilots::nearestAhead;

int activePowerUps() {
    int count = 0;
    for (const auto& powerUp : PowerUp::powerUpPool) {
        count += powerUp->isActive() ? 1 : 0;
    }
    return count;
}

// Flies at the enemies without firing until the ship is destroyed.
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
    PowerUp* next = pilots::nextPowerUp(ship);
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

// Notes when the boss began dying and when it was dead; true from two seconds after that,
// when a pilot leaves.
bool afterBossDeath(const PlayState& play, int tick, Log& log) {
    const Boss& boss = *play.getBoss();
    if (boss.isDying() && log.bossDyingTick < 0) {
        log.bossDyingTick = tick;
    }
    if (boss.isDead() && log.bossDeadTick < 0) {
        log.bossDeadTick = tick;
        log.lifeAtBossDeath = PlayState::ship->getLife();
    }
    return log.bossDeadTick >= 0 && tick - log.bossDeadTick >= 200;
}

// Flies the level as the winner does, then meets the boss head on: level with it (its shots
// cross the boss's lower, vulnerable part), in its line of fire, at x 380 or so, firing all
// the time, until the ship is destroyed or the boss is dead.
uint8_t bossHunter(const PlayState& play, int tick, Log& log) {
    Ship& ship = *PlayState::ship;
    Boss& boss = *play.getBoss();
    if (afterBossDeath(play, tick, log)) {
        return KEYS_LEAVE;
    }
    if (boss.isDead()) {
        return KEYS_FIRE | KEYS_LEFT | KEYS_RIGHT;
    }
    if (boss.x >= GameManager::GAME_WIDTH) {
        return pilots::ace(play);
    }
    uint8_t keys = KEYS_FIRE;
    keys |= ship.x < 380 ? KEYS_RIGHT : KEYS_NONE;
    return keys | level(ship, boss.y + 10);
}

// The winner: see pilots::ace. Leaves two seconds after the boss is dead, under the banner.
uint8_t ace(const PlayState& play, int tick, Log& log) {
    return afterBossDeath(play, tick, log) ? uint8_t{KEYS_LEAVE} : pilots::ace(play);
}

// Through every stage with the careful pilot (see pilots::Careful): leaves two seconds into
// the ending, under "ALL STAGES CLEAR".
Pilot allStages() {
    return [careful = pilots::Careful(4)](const PlayState& play, int tick, Log& log) mutable {
        if (play.isGameCleared()) {
            return tick - log.lastClearTick >= 200 ? uint8_t{KEYS_LEAVE} : uint8_t{KEYS_FIRE};
        }
        return careful(play);
    };
}

struct Golden {
    const char* name;
    Pilot pilot;
};

// Plays one scripted game, which a recorder the caller holds hears of through the play
// state's announcements; returns false when it did not end by itself.
bool playScripted(const Pilot& pilot, Log& log) {
    constexpr int TICK_LIMIT = 60000;
    auto* play = PlayState::getInstance();
    int tick = 0;
    ReplaySession::KeysWithoutPlayer otherScreens;
    Input::setSource([&](Input::Screen screen) -> Input::KeySet {
        if (screen != Input::Screen::PLAY) {
            return otherScreens.next();
        }
        if (tick >= TICK_LIMIT) {
            return KEYS_LEAVE;
        }
        Ship& ship = *PlayState::ship;
        log.hitsTaken += tick > 0 && ship.getLife() < log.lifeAtEnd ? 1 : 0;
        log.lifeAtEnd = ship.getLife();
        log.shipDestroyedTick = play->getShipDestroyedTick();
        if (play->isStageCleared() && !log.stageCleared) {
            ++log.stagesCleared;
            log.lastClearTick = tick;
        }
        log.stageCleared = play->isStageCleared();
        log.scoreAtEnd = GameManager::game_score;
        log.weaponLevelAtEnd = ship.getCurrentWeapon()->getWeaponLevel();
        const int taken = static_cast<int>(PowerUp::powerUpPool.size()) - activePowerUps();
        if (taken > log.powerUpsTaken) {
            log.powerUpsTaken = taken;
            log.lastPowerUpTick = tick;
        }
        return pilot(*play, tick++, log);
    });
    Seams::setWaitHook([] { GameTimer::game_ticker = 1; });
    GameStateManager::runNested(play);
    Seams::setWaitHook(nullptr);
    Input::setSource(nullptr);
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
        {"dies_early", rammer}, {"all_powerups", collector}, {"boss_fight", bossHunter},
        {"stage_clear", ace},   {"all_stages", allStages()},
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
            ended = playScripted(golden.pilot, log);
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
        const AtomicFile::Result saved = ReplaySession::save(file, game);
        if (!saved.ok()) {
            std::fprintf(stderr, "record_golden: %s: %s\n", file.c_str(), saved.error.c_str());
            status = 1;
            continue;
        }
        std::string ending = "left with Escape";
        if (log.shipDestroyedTick >= 0) {
            ending = "ship destroyed in tick " + std::to_string(log.shipDestroyedTick) +
                     ", then the game-over screen";
        } else if (log.stagesCleared > 0) {
            ending = std::to_string(log.stagesCleared) + " stage(s) cleared, the last in tick " +
                     std::to_string(log.lastClearTick) + ", then Escape";
        }
        std::printf("%s: %zu ticks, final tick %zu %s; %s; life %d after %d hits, score %d, "
                    "weapon level %d, power-ups %d (last in tick %d), boss dying in tick %d, "
                    "dead in tick %d with the ship's life at %d\n",
                    golden.name, game.keys.size(), outcome.digests.size() - 1,
                    Replay::hex(outcome.digests.back()).c_str(), ending.c_str(), log.lifeAtEnd,
                    log.hitsTaken, log.scoreAtEnd, log.weaponLevelAtEnd, log.powerUpsTaken,
                    log.lastPowerUpTick, log.bossDyingTick, log.bossDeadTick, log.lifeAtBossDeath);
    }
    return status;
}
