#include "states/playstate.h"

#include <allegro.h>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"

PlayState* PlayState::getInstance() { return new PlayState(); }

void PlayState::run() {
    while (!key[KEY_ESC]) {
        GameTimer::waitForTick();
        while (GameTimer::game_ticker > 0) {
            if (key[KEY_ESC]) {
                return;
            }
            --GameTimer::game_ticker;
            GameManager::blitBuffer();
        }
    }
}
