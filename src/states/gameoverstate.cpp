#include "states/gameoverstate.h"

#include <allegro.h>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"

GameOverState* GameOverState::getInstance() {
    return new GameOverState();
}

void GameOverState::run() {
    while (!key[KEY_A] && !GameManager::closeRequested()) {
        GameTimer::waitForTick();
        while (GameTimer::game_ticker > 0 && !key[KEY_A] && !GameManager::closeRequested()) {
            --GameTimer::game_ticker;
            textprintf_centre_ex(GameManager::buffer, font, GameManager::GAME_WIDTH / 2, 176,
                                 makecol(255, 255, 255), makecol(0, 0, 0), "Game Over");
            GameManager::blitBuffer();
        }
    }
}
