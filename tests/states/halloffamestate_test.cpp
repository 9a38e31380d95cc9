// Attract mode's page of the hall of fame: shown for its time or until any key, one frame
// presented, the rows of the table in it, those that are no longer replayed in grey.
#include "states/halloffamestate.h"

#include <gtest/gtest.h>

#include "support/tickscript.h"

namespace {

using Row = HallOfFameState::Row;

// Counts pixels of exactly this colour across the full width of one table row, in a band as high
// as Allegro's 8-pixel built-in font. Rows count from 0, so row 2 starts two ROW_SPACING below
// FIRST_ROW_Y.
int rowPixels(BITMAP* frame, int row, int colour) {
    const int y = HallOfFameState::FIRST_ROW_Y + row * HallOfFameState::ROW_SPACING;
    return countPixels(frame, 0, y, 639, y + 7, colour);
}

TEST(HallOfFameStateTest, ShowsTheTableForItsTimeInOneFrame) {
    BITMAP* frame = create_bitmap(640, 480);
    HallOfFameState page({{1, 12340, "Ada", "cleared", 1, "2027-01-02 20:31", false},
                          {2, 4200, "Grace", "destroyed", 1, "2027-01-01 10:02", true},
                          {3, 310, "pilot", "left", 1, "2026-12-30 08:00", false}},
                         50);
    int presented = 0;
    // With no key ever held, only the page's own count of 50 ticks can end the run.
    TickScript script([](int) { return TickScript::Keys{}; });
    // Copies the frame as it is presented, so the pixels can be counted after the run.
    Seams::setPresentHook([&](BITMAP* shown) {
        blit(shown, frame, 0, 0, 0, 0, 640, 480);
        ++presented;
    });
    page.run();
    EXPECT_EQ(page.ticksShown(), 50);
    EXPECT_FALSE(page.interrupted());
    EXPECT_EQ(presented, 1);
    const int gold = makecol(255, 214, 120);
    const int white = makecol(255, 255, 255);
    const int grey = makecol(128, 128, 128);
    EXPECT_GT(rowPixels(frame, 0, gold), 50) << "the best game in gold";
    EXPECT_GT(rowPixels(frame, 1, grey), 50) << "a game no longer replayed in grey";
    // Grey must replace white on this row, not mix with it.
    EXPECT_EQ(rowPixels(frame, 1, white), 0);
    EXPECT_GT(rowPixels(frame, 2, white), 50);
    // The three games fill rows 0 to 2; the note sits two rows below the last.
    EXPECT_GT(rowPixels(frame, 4, grey), 50) << "the note on grey rows";
    destroy_bitmap(frame);
}

TEST(HallOfFameStateTest, AnyKeyLeavesAtOnce) {
    for (const int held : {KEY_SPACE, KEY_ENTER, KEY_ESC, KEY_F5, KEY_LSHIFT}) {
        HallOfFameState page({}, HallOfFameState::SHOW_TICKS);
        // Ticks 0 to 9 hold nothing and the key goes down in tick 10, which is not counted as
        // shown, hence 10.
        TickScript script(
            [held](int tick) { return tick < 10 ? TickScript::Keys{} : TickScript::Keys{held}; });
        page.run();
        EXPECT_TRUE(page.interrupted()) << held;
        EXPECT_EQ(page.ticksShown(), 10) << held;
    }
}

} // namespace
