#pragma once

#include <cstdint>

// The game's random numbers: the C library's rand(), which the game never seeds, with a count
// of the numbers drawn. A recording notes the count at the start of a game, and a replay
// brings a fresh process to the same point of the sequence before the game's first tick.
namespace GameRandom {

// rand(), counted.
int next();

// Numbers drawn since the start of the process, or since the last restart().
uint64_t drawn();

// Puts the generator where a never-seeded one stands after `count` numbers: srand(1) gives
// the unseeded sequence (the C standard says so), then `count` numbers are drawn.
void restart(uint64_t count);

} // namespace GameRandom
