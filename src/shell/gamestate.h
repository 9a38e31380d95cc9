#pragma once

// One screen of the game with its own loop. States nest: a running state pushes another,
// runs it to completion on the spot and pops it (see GameStateManager).
class GameState {
  public:
    virtual ~GameState() = default;
    virtual void init() = 0;
    virtual void pause() = 0;
    virtual void run() = 0;
    virtual void update() = 0;
    virtual void clean() = 0;
};
