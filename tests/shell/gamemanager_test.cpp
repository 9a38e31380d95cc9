#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "shell/seams.h"
#include "states/gameoverstate.h"
#include "support/tickscript.h"

namespace {

TEST(GameManager, BlitBufferLeavesEveryPixelBlack) {
    clear_to_color(GameManager::buffer, makecol(255, 0, 255));
    putpixel(GameManager::buffer, 639, 479, makecol(1, 2, 3));
    GameManager::blitBuffer();
    EXPECT_EQ(countPixels(GameManager::buffer, 0, 0, 639, 479, 0), 640 * 480);
}

// Play's frames stay in the buffer after they are shown, for a pause to keep.
TEST(GameManager, PresentWithoutClearingShowsTheFrameAndLeavesIt) {
    BITMAP* const original = GameManager::buffer;
    const int colour = makecol(40, 200, 90);
    clear_to_color(original, colour);
    std::vector<int> presented;
    Seams::setPresentHook(
        [&](BITMAP* frame) { presented.push_back(countPixels(frame, 0, 0, 639, 479, colour)); });
    const long before = GameManager::framesPresented;
    GameManager::presentWithoutClearing();
    Seams::setPresentHook(nullptr);
    EXPECT_EQ(presented, std::vector<int>({640 * 480}));
    EXPECT_EQ(GameManager::framesPresented, before + 1);
    ASSERT_EQ(GameManager::buffer, original);
    EXPECT_EQ(countPixels(original, 0, 0, 639, 479, colour), 640 * 480);
    clear_bitmap(GameManager::buffer);
}

// With five ticks owed the loop performs all five, each with its own presentation, before
// it waits for the timer again.
TEST(GameTimer, OwedTicksRunBackToBack) {
    GameOverState state;
    std::vector<long> framesAtWait;
    int waits = 0;
    Seams::setWaitHook([&] {
        framesAtWait.push_back(GameManager::framesPresented);
        ++waits;
        if (waits == 1) {
            GameTimer::game_ticker = 5;
        } else {
            // Keys are taken at the start of a tick: the one that sees A shows nothing.
            key[KEY_A] = 1;
            GameTimer::game_ticker = 1;
        }
    });
    TickScript::releaseAll();
    state.run();
    Seams::setWaitHook(nullptr);
    key[KEY_A] = 0;
    ASSERT_EQ(framesAtWait.size(), 2u);
    EXPECT_EQ(framesAtWait[1] - framesAtWait[0], 5);
    EXPECT_EQ(GameManager::framesPresented, framesAtWait[1]);
    EXPECT_EQ(GameTimer::game_ticker, 1);
    GameTimer::game_ticker = 0;
}

TEST(GameTimer, WaitReturnsOnceATickIsOwed) {
    GameTimer::game_ticker = -1;
    std::thread timer([] {
        for (int i = 0; i < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            GameTimer::incrementGameTicker();
        }
    });
    GameTimer::waitForTick();
    EXPECT_EQ(GameTimer::game_ticker, 1);
    timer.join();
    GameTimer::game_ticker = 0;
}

} // namespace
