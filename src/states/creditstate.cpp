/*
 * Scrolls the credits up the screen one pixel a tick until a leave key is held, closing is
 * requested or, in the closing variant, the block has risen once. run() waits until ticks are owed
 * and works them off through tick(), which draws the block, moves it and pays for one tick. The
 * scroll position lives in the object, so a new state starts at the bottom edge.
 */
#include "states/creditstate.h"

#include <allegro.h>
#include <cstring>
#include <string>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"

const char* const CreditState::headings[ENTRY_COUNT] = {"Programmer", "Programmer",
                                                        "Graphic Designer", "Special Thanks"};
// Entry i belongs under headings[i], so both arrays must keep the same order.
const char* const CreditState::names[ENTRY_COUNT] = {
    "The Korvash team", "korvash-dev", "Korvash asset generators",
    "The Allegro game library\nGoogleTest\nDebian and FreePats"};

CreditState* CreditState::getInstance() {
    return new CreditState();
}

CreditState* CreditState::getClosingInstance() {
    CreditState* credits = new CreditState();
    credits->once = true;
    return credits;
}

CreditState::CreditState()
    : centreX(GameManager::GAME_WIDTH / 2), scrollY(GameManager::GAME_HEIGHT), scrollSpeed(1),
      lineOffset(0) {}

void CreditState::run() {
    // Escape held as the screen is entered (in the set the title took) leaves it at once.
    bool leaving = Input::held(Input::KEYS_LEAVE);
    while (!leaving && !finished && !GameManager::closeRequested()) {
        GameTimer::waitForTick();
        while (!finished && GameTimer::game_ticker > 0 && !GameManager::closeRequested()) {
            Input::beginTick(Input::Screen::CREDITS);
            leaving = Input::held(Input::KEYS_LEAVE);
            if (leaving) {
                break;
            }
            tick();
        }
    }
}

// The library's font has no newline glyph, so a text with several lines is written one
// line at a time, each LINE_SPACING below the one before.
void CreditState::drawLines(const char* text, int32_t y) {
    const int white = makecol(255, 255, 255);
    const int black = makecol(0, 0, 0);
    const char* start = text;
    for (;;) {
        const char* end = std::strchr(start, '\n');
        std::string line = end ? std::string(start, end) : std::string(start);
        textprintf_centre_ex(GameManager::buffer, font, centreX, y, white, black, "%s",
                             line.c_str());
        if (!end) {
            break;
        }
        start = end + 1;
        y += LINE_SPACING;
    }
}

void CreditState::tick() {
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        drawLines(headings[i], scrollY + lineOffset);
        drawLines(names[i], scrollY + lineOffset + LINE_SPACING);
        lineOffset += ENTRY_SPACING;
    }
    // The loop leaves 4 * 50 = 200 here; without the reset the next tick would draw the block 200
    // pixels lower.
    lineOffset = 0;
    scrollY -= scrollSpeed;
    if (scrollY <= -GameManager::GAME_HEIGHT) {
        scrollY = GameManager::GAME_HEIGHT;
        // Plain credits have once false and start over from the bottom; the closing ones end both
        // loops of run().
        finished = once;
    }
    --GameTimer::game_ticker;
    GameManager::blitBuffer();
}
