// The cost of one tick of the play loop: logic, collision rules and drawing into the back
// buffer, without the copy to the screen (there is none headless).
//
// Every benchmark plays a fixed number of ticks and reports the median and the worst tick
// in CPU time of this thread (so that other programs on a busy machine do not count), in
// milliseconds; with KORVASH_TICK_LOG set to a file name, every tick is appended to that
// file. The first Arg is the number of extra enemies the benchmark adds to the
// shipped level (asteroids in rows below the screen, so they are alive, updated and drawn in
// every tick but never hit anything); the last Arg is the way of playing: 0 the reference of
// tests/support/reference.h (every shot asks the whole enemy pool, the backdrop is drawn
// masked, the heads-up display is painted every tick), 1 the game's own way. Both give the
// same game; the pairs show what the game's way buys.
#include <algorithm>
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/ship.h"
#include "states/playoverlay.h"
#include "states/playstate.h"
#include "support/reference.h"
#include "weapons/projectilefactory.h"
#include "world/enemyfactory.h"
#include "world/gamerandom.h"

namespace {

constexpr int MEASURED_TICKS = 400;

void hold(const std::vector<int>& keys) {
    for (int k = 0; k < KEY_MAX; ++k) {
        key[k] = 0;
    }
    for (int k : keys) {
        key[k] = 1;
    }
}

// Left and right together keep the ship in place and a ship without life playing; up and
// down keep it `aboveBoss` pixels above the boss's top. Level with the boss (the default),
// the gun is in line with it and the boss fires its bursts; 35 pixels above it the two
// still count as level, so the boss fires, but the ship's shots pass over the boss.
void trackBoss(const PlayState& play, bool fire, int aboveBoss) {
    Ship* ship = PlayState::ship;
    const int targetY = play.getBoss()->y - aboveBoss;
    std::vector<int> keys{KEY_A, KEY_D};
    if (ship->y < targetY - 2) {
        keys.push_back(KEY_S);
    } else if (ship->y > targetY + 2) {
        keys.push_back(KEY_W);
    }
    if (fire) {
        keys.push_back(KEY_K);
    }
    hold(keys);
}

double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Asteroids in rows of 100 below the screen, 40 pixels apart, from x 640 to the right; at
// 2 pixels a tick the last column stays in the pool for about 3000 ticks.
void addExtraEnemies(int count) {
    for (int i = 0; i < count; ++i) {
        Enemy* enemy = EnemyFactory::getEnemy('O');
        enemy->move(GameManager::GAME_WIDTH + (i % 100) * 40,
                    GameManager::GAME_HEIGHT + 20 + (i / 100) * 40);
        EnemyFactory::enemyPool.emplace_back(enemy);
    }
}

// Plays the measured ticks and reports them. `keys` sets the keys before each tick.
template <typename Keys> void measure(benchmark::State& state, PlayState& play, Keys keys) {
    std::vector<double> ticks;
    std::vector<int> shotsAfter;
    ticks.reserve(MEASURED_TICKS);
    long shots = 0;
    for (auto _ : state) {
        keys();
        GameTimer::game_ticker = 1;
        const double start = threadMilliseconds();
        play.tick();
        ticks.push_back(threadMilliseconds() - start);
        shotsAfter.push_back(static_cast<int>(ProjectileFactory::projectilePool.size()));
        shots += shotsAfter.back();
    }
    // One line per benchmark: the extra enemies, then each tick as "milliseconds:shots".
    if (const char* log = std::getenv("KORVASH_TICK_LOG")) {
        if (FILE* file = std::fopen(log, "a")) {
            std::fprintf(file, "%d", static_cast<int>(state.range(0)));
            for (size_t i = 0; i < ticks.size(); ++i) {
                std::fprintf(file, " %.4f:%d", ticks[i], shotsAfter[i]);
            }
            std::fprintf(file, "\n");
            std::fclose(file);
        }
    }
    std::sort(ticks.begin(), ticks.end());
    state.counters["median_ms"] = ticks[ticks.size() / 2];
    state.counters["worst_ms"] = ticks.back();
    state.counters["worst_to_median"] = ticks.back() / ticks[ticks.size() / 2];
    state.counters["shots"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
    state.counters["enemies"] = static_cast<double>(EnemyFactory::enemyPool.size());
    state.counters["boss_life"] = play.getBoss()->getLife();
    state.counters["score"] = GameManager::game_score;
}

PlayState* startLevel(int way) {
    // The boss's behaviour rolls the game's dice: both ways play the same game.
    GameRandom::restart(0);
    PlayState* play = way == 0 ? new Reference::Play() : PlayState::getInstance();
    play->init();
    play->loadLevel(PlayState::currentLevel);
    return play;
}

void endLevel(PlayState* play) {
    play->unloadLevel(PlayState::currentLevel);
    delete play;
}

// The level from its start, fire held (and left, which keeps the ship at the left edge
// and playing): every enemy, prop and power-up of the file is
// updated each tick while it approaches.
void BM_LevelStart(benchmark::State& state) {
    PlayState* play = startLevel(static_cast<int>(state.range(1)));
    addExtraEnemies(static_cast<int>(state.range(0)));
    measure(state, *play, [] { hold({KEY_A, KEY_K}); });
    endLevel(play);
}

// The boss on its line, patrolling and firing bursts at a ship that stays level with it.
// The ship holds its fire (range 1 = 0), so the fight lasts for as long as the benchmark
// runs; or (range 1 = 1) fires all the time from just above the boss, so that all of its
// shots fly past the boss and are tested against the enemies.
void BM_BossFight(benchmark::State& state) {
    const bool fire = state.range(1) != 0;
    const int aboveBoss = fire ? 35 : -10;
    PlayState* play = startLevel(static_cast<int>(state.range(2)));
    PlayState::ship->move(200, 240);
    while (play->getBoss()->x > GameManager::GAME_WIDTH * 3 / 4) {
        trackBoss(*play, false, aboveBoss);
        GameTimer::game_ticker = 1;
        play->tick();
    }
    addExtraEnemies(static_cast<int>(state.range(0)));
    measure(state, *play, [&] { trackBoss(*play, fire, aboveBoss); });
    endLevel(play);
}

void sizes(benchmark::internal::Benchmark* b, bool withFire) {
    for (int extra : {0, 100, 1000, 10000}) {
        for (int way : {0, 1}) {
            if (withFire) {
                b->Args({extra, 0, way});
                b->Args({extra, 1, way});
            } else {
                b->Args({extra, way});
            }
        }
    }
    b->Iterations(MEASURED_TICKS)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LevelStart)->Apply([](benchmark::internal::Benchmark* b) { sizes(b, false); });
BENCHMARK(BM_BossFight)->Apply([](benchmark::internal::Benchmark* b) { sizes(b, true); });

bool tick(PlayState& play) {
    GameTimer::game_ticker = 1;
    return play.tick();
}

// After the boss: the banner over the field every tick, the ship flying on.
void BM_StageClearTick(benchmark::State& state) {
    PlayState* play = PlayState::getInstance();
    play->init();
    play->loadLevel(PlayState::currentLevel);
    Boss* boss = play->getBoss();
    boss->move(400, 240);
    boss->speed = 0;
    boss->takeDamage(1000);
    for (int i = 0; i < 1000 && !play->isStageCleared(); ++i) {
        hold({KEY_A, KEY_D});
        tick(*play);
    }
    if (!play->isStageCleared()) {
        state.SkipWithError("the stage was not cleared");
    }
    for (auto _ : state) {
        hold({KEY_A, KEY_D});
        tick(*play);
    }
    play->unloadLevel(PlayState::currentLevel);
    delete play;
}
BENCHMARK(BM_StageClearTick)->Unit(benchmark::kMicrosecond);

// A paused iteration: the dimmed frame, "PAUSED" and the help line.
void BM_PausedTick(benchmark::State& state) {
    PlayState* play = PlayState::getInstance();
    play->init();
    play->loadLevel(PlayState::currentLevel);
    hold({});
    tick(*play);
    hold({KEY_P});
    tick(*play);
    for (auto _ : state) {
        tick(*play);
    }
    play->unloadLevel(PlayState::currentLevel);
    delete play;
}
BENCHMARK(BM_PausedTick)->Unit(benchmark::kMicrosecond);

// Each piece that play adds to a tick, alone: 0 the boss bar, 1 the stage-clear banner.
// Their sum over a tick's cost without them is the overlays' share. (The frame kept for the
// pause screen costs no copy: the back buffer and the kept frame trade places.)
void BM_OverlayPiece(benchmark::State& state) {
    PlayOverlay overlay;
    BITMAP* frame = GameManager::buffer;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            overlay.drawBossBar(frame, 640);
        } else {
            overlay.drawStageClear(frame, {12340, 120, 1200, 2});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OverlayPiece)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "Allegro did not start: %s\n", allegro_error);
        return 1;
    }
    set_color_depth(GameManager::COLOR_DEPTH);
    GameManager::buffer = create_bitmap(GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT);
    Audio::setLibraryOutput(false);
    std::filesystem::current_path(KORVASH_GAME_DIR);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroy_bitmap(GameManager::buffer);
    return 0;
}
