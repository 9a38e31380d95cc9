#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "shell/gamemanager.h"
#include "shell/seams.h"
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

struct ACase {
    const char* name;
    bool heldOnEntry;
    const char* ticks; // A in each tick: 'A' held, '-' not
    int frames;        // frames shown before the screen leaves
};

void PrintTo(const ACase& c, std::ostream* os) {
    *os << c.name;
}

class GameOverA : public ::testing::TestWithParam<ACase> {};

// A that was held as the screen appeared (the ship was flying left) never leaves it; only a
// press that follows a release does. Each pattern ends with the press that leaves.
TEST_P(GameOverA, LeavesOnlyOnAPressMadeWhileItShows) {
    const ACase c = GetParam();
    const std::string ticks = c.ticks;
    GameOverState state;
    TickScript script([&](int tick) -> TickScript::Keys {
        const char held = tick < static_cast<int>(ticks.size()) ? ticks[tick] : '-';
        return held == 'A' ? TickScript::Keys{KEY_A} : TickScript::Keys{};
    });
    key[KEY_A] = c.heldOnEntry ? 1 : 0;
    Input::beginTick(Input::Screen::PLAY); // play's last tick, which entered the screen
    const long before = GameManager::framesPresented;
    state.run();
    EXPECT_EQ(GameManager::framesPresented - before, c.frames) << c.name;
    EXPECT_EQ(script.started(), c.frames + 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverA,
    ::testing::Values(ACase{"pressed in the first tick", false, "A", 0},
                      ACase{"pressed later", false, "---A", 3},
                      ACase{"held on entry, released, pressed", true, "-A", 1},
                      ACase{"held on entry for a while", true, "AAAAAAAAAA--A", 12},
                      ACase{"held on entry, quick tap after", true, "AA-A", 3}),
    [](const auto& testInfo) { return "case" + std::to_string(testInfo.index); });

TEST(GameOverState, DrawsOnlyGameOverCentredAt320x176) {
    GameOverState state;
    BITMAP* frame = create_bitmap(640, 480);
    TickScript script([](int tick) -> TickScript::Keys {
        return tick == 0 ? TickScript::Keys{} : TickScript::Keys{KEY_A};
    });
    Seams::setPresentHook([&](BITMAP* b) { blit(b, frame, 0, 0, 0, 0, 640, 480); });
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
