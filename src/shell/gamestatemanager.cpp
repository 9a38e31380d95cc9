#include "shell/gamestatemanager.h"

std::stack<std::unique_ptr<GameState>, std::deque<std::unique_ptr<GameState>>>
    GameStateManager::states;

void GameStateManager::pushState(GameState* state) {
    states.emplace(state);
}

void GameStateManager::popState() {
    // Off the stack first, then destroyed, so its destructor sees the stack without it.
    std::unique_ptr<GameState> top = std::move(states.top());
    states.pop();
}

GameState* GameStateManager::getCurrentState() {
    return states.top().get();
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
