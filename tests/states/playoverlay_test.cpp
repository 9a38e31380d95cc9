#include <allegro.h>
#include <gtest/gtest.h>

#include "shell/gamemanager.h"
#include "states/playoverlay.h"
#include "support/tickscript.h"

namespace {

TEST(PlayOverlay, BossBarLengthIsProportionalToLife) {
    struct Row {
        int life;
        int length;
    };
    const Row rows[] = {{1000, 400}, {999, 399}, {500, 200}, {3, 1},
                        {2, 0},      {0, 0},     {-40, 0},   {1500, 400}};
    for (const Row& row : rows) {
        EXPECT_EQ(PlayOverlay::bossBarLength(row.life), row.length) << row.life;
    }
}

// A stronger boss's bar is full at its own full life, not the first boss's.
TEST(PlayOverlay, BossBarIsMeasuredAgainstTheBossFullLife) {
    struct Row {
        int life;
        int fullLife;
        int length;
    };
    const Row rows[] = {{2000, 2000, 400}, {1000, 2000, 200}, {1499, 1500, 399},
                        {5, 2000, 1},      {4, 2000, 0},      {10, 0, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(PlayOverlay::bossBarLength(row.life, row.fullLife), row.length)
            << row.life << " of " << row.fullLife;
    }
}

// The heads-up band (rows 0 to 25) is the written display's alone.
TEST(PlayOverlay, NothingIsDrawnIntoTheBand) {
    const int grey = makecol(90, 90, 90);
    clear_to_color(GameManager::buffer, grey);
    PlayOverlay overlay;
    overlay.drawBossBar(GameManager::buffer, 1000);
    overlay.drawStageClear(GameManager::buffer, {123456, 150, 1500, 2});
    overlay.drawStageClear(GameManager::buffer, {123456, 150, 1500, 0});
    overlay.present();
    BITMAP* frame = GameManager::buffer;
    overlay.keepShownFrame(frame);
    overlay.drawPaused(frame);
    EXPECT_EQ(countPixels(frame, 0, 0, 639, PlayOverlay::FIELD_TOP - 1, grey),
              640 * PlayOverlay::FIELD_TOP);
    EXPECT_LT(countPixels(frame, 0, PlayOverlay::FIELD_TOP, 639, 479, grey), 640 * 454 / 2);
}

// Each pause keeps the frame of play shown last, whatever was kept before; before the first
// frame of play there is none, and the pause screen's field is black.
TEST(PlayOverlay, EachPauseKeepsTheFrameShownLast) {
    struct Pause {
        const char* when;
        int presentedColour; // -1: nothing presented before this pause
        int fieldShown;      // the colour the pause screen's field shows at (5, 470)
    };
    const int first = makecol(200, 100, 60);
    const int second = makecol(60, 220, 120);
    const auto dimmed = [](int colour) { return (colour >> 1) & 0x7BEF; };
    const Pause pauses[] = {
        {"before any frame of play", -1, 0},
        {"after the first frame", first, dimmed(first)},
        {"after a later frame", second, dimmed(second)},
    };
    PlayOverlay overlay;
    BITMAP* frame = GameManager::buffer;
    for (const Pause& pause : pauses) {
        if (pause.presentedColour >= 0) {
            clear_to_color(frame, pause.presentedColour);
            overlay.present();
        }
        overlay.keepShownFrame(frame);
        // The pause screen is drawn over the buffer, as play draws it.
        overlay.drawPaused(frame);
        EXPECT_EQ(getpixel(frame, 5, 470), pause.fieldShown) << pause.when;
        overlay.drawPaused(frame);
        EXPECT_EQ(getpixel(frame, 5, 470), pause.fieldShown) << pause.when << ", drawn again";
    }
    clear_bitmap(frame);
}

} // namespace
