#include "shell/gamestatemanager.h"

std::stack<GameState*, std::deque<GameState*>> GameStateManager::states;

void GameStateManager::pushState(GameState* state) {
    states.push(state);
}

void GameStateManager::popState() {
    GameState* top = states.top();
    states.pop();
    delete top;
}

GameState* GameStateManager::getCurrentState() {
    return states.top();
}

bool GameStateManager::isEmpty() {
    return states.empty();
}

void GameStateManager::runNested(GameState* state) {
    pushState(state);
    getCurrentState()->init();
    getCurrentState()->run();
    popState();
}
