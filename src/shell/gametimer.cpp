/*
 * Lets a state loop sleep on an atomic count of owed ticks that the timer raises; a hook set
 * through Seams replaces the wait.
 */
#include "shell/gametimer.h"

#include <functional>

#include "shell/seams.h"

std::atomic<int32_t> GameTimer::game_ticker{0};

namespace {
std::function<void()> waitHook;
} // namespace

void GameTimer::incrementGameTicker() {
    game_ticker.fetch_add(1);
    game_ticker.notify_one();
}

void GameTimer::waitForTick() {
    if (waitHook) {
        waitHook();
        return;
    }
    int32_t owed = game_ticker.load();
    // Waking is not enough: a step from -2 to -1 still owes nothing.
    while (owed <= 0) {
        game_ticker.wait(owed); // futex sleep until the timer changes the counter
        owed = game_ticker.load();
    }
}

void Seams::setWaitHook(std::function<void()> hook) {
    waitHook = std::move(hook);
}
