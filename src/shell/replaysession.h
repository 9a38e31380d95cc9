#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/commandline.h"
#include "shell/replay.h"

class GameState;

// Recording, watching and verifying games. The play state itself knows nothing of this: a
// recording observes the key set of each tick (PlayInput), a replay is the source of those
// sets, and rand() is brought to where it stood when the recorded game began.
namespace ReplaySession {

// Recordings larger than this are refused unread.
inline constexpr std::uintmax_t MAX_FILE_BYTES = 256u << 20;
// Ticks a replay may run past its recording, holding Escape, before it is stopped.
inline constexpr int MAX_TICKS_PAST_END = 1000;

// The level, props and movement files, relative to the game folder.
std::vector<std::string> dataFiles();
std::string gameVersion();

// Reads and checks a recording against the game folder it is run from. Returns an empty
// string, or why the file cannot be played. `warning` is set when it was recorded by another
// version of the game, which is allowed.
std::string load(const std::string& path, Replay::Game& game, std::string& warning);

// Writes a recording; returns an empty string, or the reason nothing was saved.
std::string save(const std::string& path, const Replay::Game& game);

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

// What a replay produced: the state digest after each recorded tick that was played.
struct Outcome {
    std::vector<uint64_t> digests;
    // Play ended before the recording did.
    bool endedEarly = false;
};

// Plays a recording from a fresh game to its end, as fast as possible, on the headless
// library (install_allegro(SYSTEM_NONE), a memory back buffer, audio output off). With
// `draw` false nothing is drawn: drawing only reads the game state, and the digests are the
// same either way. The game-over screen, if the game ends in it, is left within two ticks.
Outcome playHeadless(const Replay::Game& game, bool draw);

// For loops that play a game without a player: called in each wait for a tick, it presses A
// anew every other tick in any screen nested over `play` (the game-over screen, which leaves
// only on a press made while it shows) and releases it everywhere else.
void pressAOverPlay(const GameState* play);

// Plays a recording at 100 ticks a second in the open window. Escape on the keyboard leaves;
// a recorded game that ends in the game-over screen waits there for A, as the player's did.
void playInWindow(const Replay::Game& game);

// Starts the library without a display for --verify; returns an empty string or the error.
std::string startHeadless();

// --verify: replays, prints "tick T DIGEST" every `digestEvery` ticks and "final T DIGEST";
// returns the exit status: 0, 1 when a digest differs from the file's or from --expect, 2
// when the file cannot be played.
int verify(const CommandLine& line, std::FILE* out, std::FILE* err);

} // namespace ReplaySession
