#include <gtest/gtest.h>
#include <vector>

#include "shell/displaymode.h"
#include "support/tickscript.h"

namespace {

// Records every mode asked for; the cards in `refused` fail.
struct DisplayModeTest : ::testing::Test {
    void SetUp() override {
        DisplayMode::setModeSetter([this](int card) {
            asked.push_back(card);
            for (int r : refused) {
                if (r == card) {
                    return -1;
                }
            }
            return 0;
        });
        DisplayMode::started(GFX_XWINDOWS, true);
    }
    void TearDown() override {
        DisplayMode::setModeSetter(nullptr);
        DisplayMode::started(GFX_AUTODETECT_WINDOWED, true);
        TickScript::releaseAll();
    }

    std::vector<int> asked;
    std::vector<int> refused;
};

TEST_F(DisplayModeTest, SwitchesToFullScreenAndBack) {
    EXPECT_TRUE(DisplayMode::toggle());
    EXPECT_TRUE(DisplayMode::isFullScreen());
    EXPECT_TRUE(DisplayMode::toggle());
    EXPECT_FALSE(DisplayMode::isFullScreen());
    EXPECT_EQ(asked, (std::vector<int>{GFX_AUTODETECT_FULLSCREEN, GFX_AUTODETECT_WINDOWED}));
}

TEST_F(DisplayModeTest, ARefusedSwitchSetsThePreviousDriverAgain) {
    refused = {GFX_AUTODETECT_FULLSCREEN};
    EXPECT_FALSE(DisplayMode::toggle());
    EXPECT_FALSE(DisplayMode::isFullScreen());
    EXPECT_EQ(asked, (std::vector<int>{GFX_AUTODETECT_FULLSCREEN, GFX_XWINDOWS}));
}

TEST_F(DisplayModeTest, WhenThePreviousDriverRefusesTooAnyDriverOfTheSameKindIsTaken) {
    refused = {GFX_AUTODETECT_FULLSCREEN, GFX_XWINDOWS};
    EXPECT_FALSE(DisplayMode::toggle());
    EXPECT_FALSE(DisplayMode::isFullScreen());
    EXPECT_EQ(asked,
              (std::vector<int>{GFX_AUTODETECT_FULLSCREEN, GFX_XWINDOWS, GFX_AUTODETECT_WINDOWED}));
}

TEST_F(DisplayModeTest, AltEnterSwitchesOncePerPress) {
    // Frames with: nothing, Enter alone, Alt alone, Alt+Enter held for three frames,
    // released, then AltGr+Enter.
    const std::vector<std::vector<int>> frames = {
        {},
        {KEY_ENTER},
        {KEY_ALT},
        {KEY_ALT, KEY_ENTER},
        {KEY_ALT, KEY_ENTER},
        {KEY_ALT, KEY_ENTER},
        {KEY_ALT},
        {KEY_ALTGR, KEY_ENTER},
    };
    std::vector<bool> fullScreen;
    for (const auto& held : frames) {
        TickScript::releaseAll();
        for (int k : held) {
            key[k] = 1;
        }
        DisplayMode::update();
        fullScreen.push_back(DisplayMode::isFullScreen());
    }
    EXPECT_EQ(fullScreen, (std::vector<bool>{false, false, false, true, true, true, true, false}));
    EXPECT_EQ(asked.size(), 2u);
}

} // namespace
