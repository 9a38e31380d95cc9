#pragma once

#include "shell/gamestate.h"

// One game, from Start to Escape. Until the game itself lands this is an empty field that
// returns to the title on Escape.
class PlayState : public GameState {
public:
    static PlayState* getInstance();

    void init() override {}
    void pause() override {}
    void run() override;
    void update() override {}
    void clean() override {}
};
