/*
 * Shows a ranked table of games for a limited number of ticks, or until a key is held. run()
 * counts the ticks and watches the keys, while draw() paints the whole page only when a new
 * presentation is needed. The key that ends the page is remembered, so the caller can tell an
 * interruption from a page that ran its time.
 */
#include "states/halloffamestate.h"

#include <allegro.h>

#include "shell/displaymode.h"
#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "states/playoverlay.h"

HallOfFameState::HallOfFameState(std::vector<Row> shownRows, int showTicks)
    : rows(std::move(shownRows)), ticks(showTicks) {}

bool HallOfFameState::anyKeyHeld() {
    return Input::current() != Input::KEYS_NONE || keyboardKeyHeld();
}

bool HallOfFameState::keyboardKeyHeld() {
    // The keys no screen reads count too: "any key" is what the player means.
    if (keyboard_needs_poll()) {
        poll_keyboard();
    }
    for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
        if (key[scancode]) {
            return true;
        }
    }
    return false;
}

void HallOfFameState::run() {
    // No page has been presented yet: -1 differs from a count of 0 or more, so the first tick
    // draws.
    int presentedModes = -1;
    while (shown < ticks && !keyPressed && !GameManager::closeRequested()) {
        GameTimer::waitForTick();
        // The limit is tested here too: with three ticks owed and one left to show, only one is
        // worked off.
        while (GameTimer::game_ticker > 0 && shown < ticks && !GameManager::closeRequested()) {
            Input::beginTick(Input::Screen::TITLE);
            // Tested before the counting, so the tick that sees the key is not part of shown.
            if (anyKeyHeld()) {
                keyPressed = true;
                break;
            }
            ++shown;
            --GameTimer::game_ticker;
            // The page does not change: one frame, and again only for a new display mode.
            DisplayMode::update();
            if (presentedModes != DisplayMode::modeChanges()) {
                draw();
                GameManager::blitBuffer();
                presentedModes = DisplayMode::modeChanges();
            }
        }
    }
}

void HallOfFameState::draw() {
    BITMAP* frame = GameManager::buffer;
    clear_bitmap(frame);
    if (!heading) {
        heading = PlayOverlay::largeLetters(HEADING, HEADING_SCALE, 0xfff082, 0xff8214);
    }
    if (heading) {
        draw_sprite(frame, heading.get(), (frame->w - heading->w) / 2, HEADING_TOP);
    }
    const int white = makecol(255, 255, 255);
    const int gold = makecol(255, 214, 120);
    if (rows.empty()) {
        textout_centre_ex(frame, font, EMPTY_TEXT, frame->w / 2, FIRST_ROW_Y, white, -1);
        return;
    }
    const int grey = makecol(128, 128, 128);
    int y = FIRST_ROW_Y;
    bool anyStale = false;
    for (const Row& row : rows) {
        anyStale = anyStale || row.stale;
        // Stale wins over first place: a stale row in place 1 is grey, not gold.
        const int colour = row.stale ? grey : row.place == 1 ? gold : white;
        textprintf_right_ex(frame, font, 120, y, colour, -1, "%d.", row.place);
        textprintf_right_ex(frame, font, 232, y, colour, -1, "%d", row.score);
        textprintf_ex(frame, font, 256, y, colour, -1, "%s", row.pilot.c_str());
        textprintf_ex(frame, font, 368, y, colour, -1, "%s %d", row.ending.c_str(), row.stage);
        // Keeps at most ten characters; a shorter or empty text is printed whole.
        textprintf_ex(frame, font, 480, y, colour, -1, "%s", row.when.substr(0, 10).c_str());
        y += ROW_SPACING;
    }
    if (anyStale) {
        // y is already one row past the last: three rows leave it at 200, so the note stands at
        // 220.
        textout_centre_ex(frame, font, STALE_TEXT, frame->w / 2, y + ROW_SPACING, grey, -1);
    }
}
