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

// The heads-up band (rows 0 to 25) is the written display's alone.
TEST(PlayOverlay, NothingIsDrawnIntoTheBand) {
    const int grey = makecol(90, 90, 90);
    clear_to_color(GameManager::buffer, grey);
    PlayOverlay overlay;
    overlay.drawBossBar(GameManager::buffer, 1000);
    overlay.drawStageClear(GameManager::buffer, 123456);
    overlay.presentAndKeep();
    overlay.dimKeptFrame();
    BITMAP* frame = GameManager::buffer;
    overlay.drawPaused(frame);
    EXPECT_EQ(countPixels(frame, 0, 0, 639, PlayOverlay::FIELD_TOP - 1, grey),
              640 * PlayOverlay::FIELD_TOP);
    EXPECT_LT(countPixels(frame, 0, PlayOverlay::FIELD_TOP, 639, 479, grey), 640 * 454 / 2);
}

} // namespace
