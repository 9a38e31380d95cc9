#include "states/gameoverstate.h"

#include <allegro.h>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"

GameOverState* GameOverState::getInstance() {
    return new GameOverState();
}

// A is also the key that flies the ship left, so it may well be held as the screen appears;
// it has to be let go first: only a press made while the screen shows leaves it.
void GameOverState::run() {
    bool released = !key[KEY_A];
    auto pressed = [&released] {
        released = released || !key[KEY_A];
        return released && key[KEY_A];
    };
    while (!pressed() && !GameManager::closeRequested()) {
        GameTimer::waitForTick();
        while (GameTimer::game_ticker > 0 && !pressed() && !GameManager::closeRequested()) {
            --GameTimer::game_ticker;
            textprintf_centre_ex(GameManager::buffer, font, GameManager::GAME_WIDTH / 2, 176,
                                 makecol(255, 255, 255), makecol(0, 0, 0), "Game Over");
            GameManager::blitBuffer();
        }
    }
}
