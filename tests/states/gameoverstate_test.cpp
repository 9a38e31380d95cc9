#include <gtest/gtest.h>
#include <ostream>

#include "shell/gamemanager.h"
#include "states/gameoverstate.h"
#include "support/tickscript.h"

namespace {

struct KeyCase {
    const char* name;
    int keyCode;
    bool leaves;
};

// Named, so gtest never prints the struct's padding bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class GameOverKeys : public ::testing::TestWithParam<KeyCase> {};

// Holds one key from the second tick on; A must end the screen, nothing else may.
TEST_P(GameOverKeys, OnlyALeaves) {
    const KeyCase c = GetParam();
    GameOverState state;
    bool ended = false;
    TickScript script([&](int tick) -> TickScript::Keys {
        if (tick == 0) {
            return {};
        }
        if (tick < 50) {
            return {c.keyCode};
        }
        ended = true;
        return {KEY_A}; // the way out, once the case is decided
    });
    state.run();
    if (c.leaves) {
        EXPECT_EQ(script.started(), 2) << c.name;
    } else {
        EXPECT_TRUE(ended) << c.name;
        EXPECT_EQ(script.started(), 51) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, GameOverKeys,
                         ::testing::Values(KeyCase{"A", KEY_A, true},
                                           KeyCase{"Escape", KEY_ESC, false},
                                           KeyCase{"Enter", KEY_ENTER, false},
                                           KeyCase{"Space", KEY_SPACE, false},
                                           KeyCase{"D", KEY_D, false}, KeyCase{"K", KEY_K, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(GameOverState, AHeldOnEntryReturnsWithoutAFrame) {
    GameOverState state;
    TickScript script([](int) -> TickScript::Keys { return {KEY_A}; });
    key[KEY_A] = 1;
    long before = GameManager::framesPresented;
    state.run();
    EXPECT_EQ(GameManager::framesPresented, before);
}

TEST(GameOverState, DrawsOnlyGameOverCentredAt320x176) {
    GameOverState state;
    BITMAP* frame = create_bitmap(640, 480);
    TickScript script([](int tick) -> TickScript::Keys {
        return tick == 0 ? TickScript::Keys{} : TickScript::Keys{KEY_A};
    });
    GameManager::setPresentHook([&](BITMAP* b) { blit(b, frame, 0, 0, 0, 0, 640, 480); });
    state.run();

    BITMAP* expected = create_bitmap(640, 480);
    clear_bitmap(expected);
    textprintf_centre_ex(expected, font, 320, 176, makecol(255, 255, 255), makecol(0, 0, 0),
                         "Game Over");
    int mismatches = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            mismatches += getpixel(frame, x, y) != getpixel(expected, x, y);
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(countPixels(frame, 280, 176, 360, 183, makecol(255, 255, 255)), 20);
    destroy_bitmap(expected);
    destroy_bitmap(frame);
}

} // namespace
