#pragma once

#include <string>

#include "app/replay.h"
#include "states/playevents.h"

namespace ReplaySession {

// Records the games played while it exists, in memory as they are played (one byte a tick),
// and with a file saves each one to it when it ends: the file holds the latest game. A game
// still running when the process exits is saved then. It learns of each game's start and end
// from the play state's announcements; listeners that subscribe after it find the finished
// game in game() when they are told of its end.
class Recorder : public PlayEvents::Listener {
  public:
    // An empty path keeps the games in memory only.
    explicit Recorder(std::string path);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void gameStarted(const PlayEvents::GameStart& start) override;
    void gameEnded(const PlayEvents::GameEnd& end) override;

    // Starts a recording at the current point of the random sequence.
    void begin();
    // Stops recording and saves the game; reports on stderr why when it cannot.
    void finish();
    // finish() of the recorder that exists, if one does; from any thread, even while the main
    // thread is in a tick (the display lost, the process about to end).
    static void finishActive();

    const Replay::Game& game() const { return current; }

  private:
    std::string path;
    Replay::Game current;
    bool recording = false;
};

} // namespace ReplaySession
