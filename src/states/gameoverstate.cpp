#include "states/gameoverstate.h"

#include <allegro.h>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"

GameOverState* GameOverState::getInstance() {
    return new GameOverState();
}

// A is also the key that flies the ship left, so it may well be held as the screen appears;
// it has to be let go first: only a press made while the screen shows leaves it.
void GameOverState::run() {
    // The set taken last is play's final one.
    bool released = !Input::held(Input::KEYS_LETTER_A);
    bool leaving = false;
    while (!leaving && !GameManager::closeRequested()) {
        GameTimer::waitForTick();
        while (GameTimer::game_ticker > 0 && !GameManager::closeRequested()) {
            Input::beginTick(Input::Screen::GAME_OVER);
            const bool a = Input::held(Input::KEYS_LETTER_A);
            released = released || !a;
            leaving = released && a;
            if (leaving) {
                break;
            }
            --GameTimer::game_ticker;
            textprintf_centre_ex(GameManager::buffer, font, GameManager::GAME_WIDTH / 2, 176,
                                 makecol(255, 255, 255), makecol(0, 0, 0), "Game Over");
            GameManager::blitBuffer();
        }
    }
}
