#pragma once

#include <atomic>
#include <cstdint>

// The 100 Hz tick counter shared between the library's timer thread and the state loops.
class GameTimer {
  public:
    // Ticks owed to the game. The timer thread adds one per 10 ms; every state loop takes
    // one per tick it performs. May go below zero after a nested state returns.
    static std::atomic<int32_t> game_ticker;

    // The timer callback: one increment and a wake-up for a loop asleep in waitForTick.
    static void incrementGameTicker();

    // Returns once game_ticker is positive. Sleeps between ticks instead of spinning, so an
    // idle screen costs almost no CPU; a loop that is behind never reaches here.
    static void waitForTick();

  private:
    GameTimer() = delete;
};
