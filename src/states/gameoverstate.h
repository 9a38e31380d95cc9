#pragma once

#include "shell/gamestate.h"

// "Game Over" on black until A is pressed; an A held as the screen appears must be released
// first.
class GameOverState : public GameState {
  public:
    static GameOverState* getInstance();

    void init() override {}
    void pause() override {}
    void run() override;
    void update() override {}
    void clean() override {}
};
