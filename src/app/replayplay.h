#pragma once

#include <cstdint>
#include <vector>

#include "app/replay.h"
#include "shell/input.h"

namespace ReplaySession {

// Ticks past its recording after which a replay that has not ended is taken to hang.
inline constexpr int MAX_TICKS_PAST_END = 1000;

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

// For key sources that play a game without a player: the set for every screen but play. The
// only one met is the game-over screen, which leaves only on a press made while it shows, so
// A is pressed anew every other time a set is asked for.
class KeysWithoutPlayer {
  public:
    Input::KeySet next() {
        aHeld = !aHeld;
        return aHeld ? Input::KEYS_LETTER_A : Input::KEYS_NONE;
    }

  private:
    bool aHeld = false;
};

// Plays a recording at 100 ticks a second in the open window. Escape on the keyboard leaves;
// a recorded game that ends in the game-over screen waits there for A, as the player's did.
void playInWindow(const Replay::Game& game);

} // namespace ReplaySession
