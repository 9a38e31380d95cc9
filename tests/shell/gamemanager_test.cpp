#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "states/gameoverstate.h"
#include "support/tickscript.h"

namespace {

TEST(GameManager, BlitBufferLeavesEveryPixelBlack) {
    clear_to_color(GameManager::buffer, makecol(255, 0, 255));
    putpixel(GameManager::buffer, 639, 479, makecol(1, 2, 3));
    GameManager::blitBuffer();
    EXPECT_EQ(countPixels(GameManager::buffer, 0, 0, 639, 479, 0), 640 * 480);
}

// The presented frame is kept as it was drawn and the buffer becomes the other bitmap,
// clipped as the buffer was and not cleared: on the next call the two trade places again,
// and the buffer holds the frame before last.
TEST(GameManager, PresentKeepingTradesTheBufferForTheKeptFrame) {
    BITMAP* const original = GameManager::buffer;
    const int first = makecol(40, 200, 90);
    const int second = makecol(200, 40, 90);
    clear_to_color(original, first);
    set_clip_rect(original, 3, 4, 100, 200);
    std::vector<int> presented;
    GameManager::setPresentHook(
        [&](BITMAP* frame) { presented.push_back(countPixels(frame, 0, 0, 639, 479, first)); });
    BITMAP* kept = nullptr;
    GameManager::presentKeeping(kept);
    ASSERT_EQ(kept, original);
    BITMAP* const other = GameManager::buffer;
    ASSERT_NE(other, original);
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    get_clip_rect(other, &left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({3, 4, 100, 200}));
    EXPECT_TRUE(get_clip_state(other));

    set_clip_rect(other, 0, 0, 639, 479);
    clear_to_color(other, second);
    GameManager::presentKeeping(kept);
    EXPECT_EQ(presented, std::vector<int>({640 * 480, 0}));
    EXPECT_EQ(kept, other);
    EXPECT_EQ(countPixels(kept, 0, 0, 639, 479, second), 640 * 480);
    ASSERT_EQ(GameManager::buffer, original);
    EXPECT_EQ(countPixels(original, 0, 0, 639, 479, first), 640 * 480);
    GameManager::setPresentHook(nullptr);
    destroy_bitmap(kept);
    clear_bitmap(GameManager::buffer);
}

// A kept frame of another size (kept from an earlier buffer) is not handed on as the buffer.
TEST(GameManager, PresentKeepingReplacesAKeptFrameOfAnotherSize) {
    BITMAP* const original = GameManager::buffer;
    BITMAP* kept = create_bitmap(32, 16);
    GameManager::presentKeeping(kept);
    EXPECT_EQ(kept, original);
    ASSERT_NE(GameManager::buffer, nullptr);
    EXPECT_EQ(GameManager::buffer->w, 640);
    EXPECT_EQ(GameManager::buffer->h, 480);
    GameManager::presentKeeping(kept);
    EXPECT_EQ(GameManager::buffer, original);
    destroy_bitmap(kept);
    clear_bitmap(GameManager::buffer);
}

// With five ticks owed the loop performs all five, each with its own presentation, before
// it waits for the timer again.
TEST(GameTimer, OwedTicksRunBackToBack) {
    GameOverState state;
    std::vector<long> framesAtWait;
    int waits = 0;
    GameTimer::setWaitHook([&] {
        framesAtWait.push_back(GameManager::framesPresented);
        ++waits;
        if (waits == 1) {
            GameTimer::game_ticker = 5;
        } else {
            key[KEY_A] = 1;
        }
    });
    TickScript::releaseAll();
    state.run();
    GameTimer::setWaitHook(nullptr);
    key[KEY_A] = 0;
    ASSERT_EQ(framesAtWait.size(), 2u);
    EXPECT_EQ(framesAtWait[1] - framesAtWait[0], 5);
    EXPECT_EQ(GameTimer::game_ticker, 0);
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
