#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

#include "shell/gamemanager.h"
#include "shell/seams.h"
#include "states/creditstate.h"
#include "support/tickscript.h"

namespace {

// Runs a fresh credits screen for `ticks` ticks, then Escape; records the first heading's y
// at the start of every tick.
std::vector<int> headingPositions(int ticks) {
    CreditState credits;
    std::vector<int> ys;
    TickScript script([&](int tick) -> TickScript::Keys {
        if (tick >= ticks) {
            return {KEY_ESC};
        }
        ys.push_back(credits.getScrollY());
        return {};
    });
    credits.run();
    return ys;
}

TEST(CreditState, FirstHeadingRisesOnePixelATickAndWrapsAfter960) {
    std::vector<int> ys = headingPositions(962);
    ASSERT_EQ(ys.size(), 962u);
    const std::map<int, int> expected = {{0, 480}, {1, 479}, {959, -479}, {960, 480}, {961, 479}};
    for (auto [tick, y] : expected) {
        EXPECT_EQ(ys[tick], y) << "tick " << tick;
    }
}

// The credits that end a won game rise once and end by themselves; Escape still ends them
// before.
TEST(CreditState, TheClosingCreditsRiseOnceAndEnd) {
    for (const int escapeAt : {-1, 100}) {
        std::unique_ptr<CreditState> credits(CreditState::getClosingInstance());
        TickScript script([&](int tick) -> TickScript::Keys {
            return tick == escapeAt ? TickScript::Keys{KEY_ESC} : TickScript::Keys{};
        });
        const long frames = GameManager::framesPresented;
        credits->run();
        EXPECT_EQ(GameManager::framesPresented - frames, escapeAt < 0 ? 960 : escapeAt) << escapeAt;
    }
}

TEST(CreditState, EachVisitStartsBelowTheScreen) {
    headingPositions(100);
    EXPECT_EQ(headingPositions(1).at(0), 480);
}

TEST(CreditState, EscapeHeldOnEntryDrawsNothing) {
    CreditState credits;
    TickScript script([](int) -> TickScript::Keys { return {KEY_ESC}; });
    key[KEY_ESC] = 1;
    Input::beginTick(Input::Screen::TITLE); // the title's tick that entered the screen
    long before = GameManager::framesPresented;
    credits.run();
    EXPECT_EQ(GameManager::framesPresented, before);
    EXPECT_EQ(script.started(), 0);
}

// Every line of the block, drawn where it belongs: a text line per row, several rows for
// the entry whose text has more than one line.
TEST(CreditState, DrawsEveryLineOnItsOwnRow) {
    CreditState credits;
    const int stopAt = 480 - 100; // first heading at y 100: the whole block is on screen
    BITMAP* frame = create_bitmap(640, 480);
    TickScript script([&](int tick) -> TickScript::Keys {
        return tick > stopAt ? TickScript::Keys{KEY_ESC} : TickScript::Keys{};
    });
    int drawnAt = 0;
    Seams::setPresentHook([&](BITMAP* b) {
        if (credits.getScrollY() == 99) { // just drawn at 100
            blit(b, frame, 0, 0, 0, 0, 640, 480);
            drawnAt = 100;
        }
    });
    credits.run();
    ASSERT_EQ(drawnAt, 100);

    BITMAP* expected = create_bitmap(640, 480);
    clear_bitmap(expected);
    const int white = makecol(255, 255, 255), black = makecol(0, 0, 0);
    int y = 100;
    for (int i = 0; i < CreditState::ENTRY_COUNT; ++i) {
        textprintf_centre_ex(expected, font, 320, y, white, black, "%s",
                             CreditState::getHeading(i));
        std::string names = CreditState::getName(i);
        int row = y + 10;
        size_t start = 0;
        for (;;) {
            size_t end = names.find('\n', start);
            textprintf_centre_ex(expected, font, 320, row, white, black, "%s",
                                 names.substr(start, end - start).c_str());
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
            row += 10;
        }
        y += 50;
    }
    int mismatches = 0;
    for (int py = 0; py < 480; ++py) {
        for (int px = 0; px < 640; ++px) {
            mismatches += getpixel(frame, px, py) != getpixel(expected, px, py);
        }
    }
    EXPECT_EQ(mismatches, 0);
    // No newline glyph ("^") anywhere: the last entry spans three rows.
    EXPECT_NE(std::string(CreditState::getName(3)).find('\n'), std::string::npos);
    destroy_bitmap(expected);
    destroy_bitmap(frame);
}

} // namespace
