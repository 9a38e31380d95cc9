#include <allegro.h>
#include <gtest/gtest.h>

#include "shell/gamemanager.h"
#include "shell/input.h"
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
// The place line sits above the banner's large letters and touches nothing else.
TEST(PlayOverlay, ThePlaceLineShowsAboveTheBannerOnlyForAPlace) {
    BITMAP* frame = create_bitmap(640, 480);
    PlayOverlay overlay;
    const int bannerTop = PlayOverlay::FIELD_CENTRE_Y -
                          PlayOverlay::largeTextHeight(PlayOverlay::STAGE_CLEAR_SCALE) - 8;
    ASSERT_LT(PlayOverlay::PLACE_Y + 8, bannerTop);
    const int black = makecol(0, 0, 0);
    const int gold = makecol(255, 214, 120);
    auto outsideLine = [&] {
        return countPixels(frame, 0, 0, 639, PlayOverlay::PLACE_Y - 1, black) +
               countPixels(frame, 0, PlayOverlay::PLACE_Y + 8, 639, 479, black);
    };
    for (const int place : {0, 1, 3, 10}) {
        clear_bitmap(frame);
        overlay.drawGameOver(frame, 500);
        const int before = outsideLine();
        overlay.drawPlace(frame, place);
        const int line =
            countPixels(frame, 0, PlayOverlay::PLACE_Y, 639, PlayOverlay::PLACE_Y + 7, gold);
        EXPECT_EQ(line > 0, place > 0) << place;
        EXPECT_EQ(outsideLine(), before) << place;
    }
    destroy_bitmap(frame);
}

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

// Under "PAUSED": how to resume and leave, then the keys of play as they are bound, taken as
// the pause begins.
TEST(PlayOverlay, ThePauseScreenNamesTheBoundKeys) {
    const auto white = [](BITMAP* frame, int y) {
        int n = 0;
        for (int row = y; row < y + 8; ++row) {
            for (int x = 0; x < frame->w; ++x) {
                n += getpixel(frame, x, row) == makecol(255, 255, 255);
            }
        }
        return n;
    };
    const auto written = [&](const char* text) {
        BITMAP* line = create_bitmap(640, 8);
        clear_bitmap(line);
        textout_centre_ex(line, font, text, 320, 0, makecol(255, 255, 255), -1);
        const int n = white(line, 0);
        destroy_bitmap(line);
        return n;
    };
    BITMAP* frame = GameManager::buffer;
    for (const bool spaceFires : {false, true}) {
        Input::Bindings keys = Input::defaultBindings();
        if (spaceFires) {
            keys[static_cast<int>(Input::Action::FIRE)] = KEY_SPACE;
        }
        Input::setBindings(keys);
        PlayOverlay overlay;
        overlay.keepShownFrame(frame);
        overlay.drawPaused(frame);
        EXPECT_EQ(white(frame, PlayOverlay::FIELD_CENTRE_Y + 6),
                  written("P to resume, Escape to leave"));
        EXPECT_EQ(white(frame, PlayOverlay::FIELD_CENTRE_Y + 20),
                  written(spaceFires ? "W A S D fly   Space fire" : "W A S D fly   K fire"));
    }
    Input::setBindings(Input::defaultBindings());
    clear_bitmap(frame);
}

} // namespace
