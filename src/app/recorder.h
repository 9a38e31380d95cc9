#pragma once

#include <string>

#include "app/replay.h"

class GameState;

namespace ReplaySession {

// Records the games played while it exists, and saves each one to its file when it ends: the
// file holds the latest game. A game still running when the process exits is saved then.
class Recorder {
  public:
    explicit Recorder(std::string path);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // A new play state whose game is recorded: the title menu's way into a game.
    GameState* newGame();

    // Starts a recording at the current point of the random sequence.
    void begin();
    // Stops recording and saves the game; reports on stderr why when it cannot.
    void finish();

    const Replay::Game& game() const { return current; }

  private:
    std::string path;
    Replay::Game current;
    bool recording = false;
};

} // namespace ReplaySession
