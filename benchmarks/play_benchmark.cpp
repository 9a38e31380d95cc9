// The cost of one tick of the play loop: logic, collision rules and drawing into the back
// buffer, without the copy to the screen (there is none headless).
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "sprites/boss.h"
#include "sprites/ship.h"
#include "states/playoverlay.h"
#include "states/playstate.h"
#include "weapons/projectilefactory.h"
#include "world/enemyfactory.h"

namespace {

void hold(const std::vector<int>& keys) {
    for (int k = 0; k < KEY_MAX; ++k) {
        key[k] = 0;
    }
    for (int k : keys) {
        key[k] = 1;
    }
}

// Left and right together keep the ship in place and a ship without life playing; up and
// down keep its gun level with the boss, which makes the boss fire its bursts.
void trackBoss(const PlayState& play) {
    Ship* ship = PlayState::ship;
    const int targetY = play.getBoss()->y + 10;
    std::vector<int> keys{KEY_A, KEY_D};
    if (ship->y < targetY - 2) {
        keys.push_back(KEY_S);
    } else if (ship->y > targetY + 2) {
        keys.push_back(KEY_W);
    }
    hold(keys);
}

bool tick(PlayState& play) {
    GameTimer::game_ticker = 1;
    return play.tick();
}

// The boss on its line, patrolling and firing bursts at a ship that stays level with it and
// holds its own fire, so the fight lasts for as long as the benchmark runs.
void BM_BossFightTick(benchmark::State& state) {
    PlayState* play = PlayState::getInstance();
    play->init();
    play->loadLevel(PlayState::currentLevel);
    PlayState::ship->move(200, 240);
    while (play->getBoss()->x > GameManager::screenWidth() * 3 / 4) {
        trackBoss(*play);
        tick(*play);
    }
    long shots = 0;
    for (auto _ : state) {
        trackBoss(*play);
        tick(*play);
        shots += static_cast<long>(ProjectileFactory::projectilePool.size());
    }
    state.counters["shots_in_flight"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
    state.counters["enemies_in_pool"] = static_cast<double>(EnemyFactory::enemyPool.size());
    play->unloadLevel(PlayState::currentLevel);
    delete play;
}
BENCHMARK(BM_BossFightTick)->Unit(benchmark::kMicrosecond);

// The whole level at its start, the first 500 ticks: every enemy, prop and power-up of the
// file is updated each tick while it approaches.
void BM_LevelStartTick(benchmark::State& state) {
    PlayState* play = nullptr;
    int ticks = 0;
    for (auto _ : state) {
        if (!play || ticks == 500) {
            state.PauseTiming();
            if (play) {
                play->unloadLevel(PlayState::currentLevel);
                delete play;
            }
            play = PlayState::getInstance();
            play->init();
            play->loadLevel(PlayState::currentLevel);
            ticks = 0;
            state.ResumeTiming();
        }
        hold({KEY_K});
        tick(*play);
        ++ticks;
    }
    play->unloadLevel(PlayState::currentLevel);
    delete play;
}
BENCHMARK(BM_LevelStartTick)->Unit(benchmark::kMicrosecond);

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

// Each piece that play adds to a tick, alone: 0 the boss bar, 1 the stage-clear banner,
// 2 the copy of the frame kept for the pause screen. Their sum over a tick's cost without
// them is the overlays' share.
void BM_OverlayPiece(benchmark::State& state) {
    PlayOverlay overlay;
    BITMAP* frame = GameManager::buffer;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            overlay.drawBossBar(frame, 640);
            break;
        case 1:
            overlay.drawStageClear(frame, 12340);
            break;
        default:
            overlay.keepFrame(frame);
            break;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OverlayPiece)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
