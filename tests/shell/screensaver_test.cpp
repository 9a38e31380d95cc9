/*
 * Counts ticks of play and checks at which of them ScreenSaver::playTick calls the resetter, which
 * the fixture replaces with one that records the tick number.
 */
#include <gtest/gtest.h>
#include <vector>

#include "shell/screensaver.h"
#include "shell/seams.h"
#include "states/playstate.h"
#include "support/tickscript.h"

namespace {

struct ScreenSaverTest : ::testing::Test {
    void SetUp() override {
        Seams::setScreenSaverResetter([this] { resets.push_back(playTicks); });
    }
    void TearDown() override { Seams::setScreenSaverResetter(nullptr); }
    std::vector<int> resets;
    int playTicks = 0;
};

TEST_F(ScreenSaverTest, ResetsOnceEveryThirtySecondsOfPlay) {
    // Counts in the fixture's own field, which the resetter reads. The ten ticks past the third
    // reset show that no fourth follows early.
    for (playTicks = 1; playTicks <= 3 * ScreenSaver::RESET_EVERY + 10; ++playTicks) {
        ScreenSaver::playTick();
    }
    EXPECT_EQ(resets, (std::vector<int>{3000, 6000, 9000}));
}

} // namespace
