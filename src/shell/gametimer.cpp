#include "shell/gametimer.h"

std::atomic<int32_t> GameTimer::game_ticker{0};
std::function<void()> GameTimer::waitHook;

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
    while (owed <= 0) {
        game_ticker.wait(owed); // futex sleep until the timer changes the counter
        owed = game_ticker.load();
    }
}

void GameTimer::setWaitHook(std::function<void()> hook) {
    waitHook = std::move(hook);
}
