#pragma once

#include <deque>
#include <memory>
#include <stack>

#include "shell/gamestate.h"

// The stack of running states, innermost on top. It owns the states on it.
class GameStateManager {
  public:
    // The stack takes the state over.
    static void pushState(GameState* state);
    // Removes the top state and deletes it (a null entry is just removed).
    static void popState();
    static GameState* getCurrentState();
    static bool isEmpty();

    // The nesting protocol: push, init, run, pop.
    static void runNested(GameState* state);

  private:
    GameStateManager() = delete;
    static std::stack<std::unique_ptr<GameState>, std::deque<std::unique_ptr<GameState>>> states;
};
