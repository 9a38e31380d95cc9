#pragma once

#include <cstdint>

// The game's random numbers, with a count of the numbers drawn. A recording notes the count at
// the start of a game, and a replay brings a fresh process to the same point of the sequence
// before the game's first tick.
//
// The generator is our own, and draws exactly what glibc's rand() draws (the additive feedback
// generator of random(3), x[i] = x[i-3] + x[i-31] mod 2^32, each number the sum shifted right
// by one), so that every system plays a recording alike: other C libraries' rand() draw other
// sequences, and the recordings made on Linux hold glibc's. The game never seeds it; a process
// starts where srand(1) puts glibc's.
namespace GameRandom {

// The next number, 0 to 2^31 - 1.
int next();

// Numbers drawn since the start of the process, or since the last restart() or reseed().
uint64_t drawn();

// Puts the generator where a never-seeded one stands after `count` numbers.
void restart(uint64_t count);

// Starts the sequence that srand(seed) starts in glibc (0 counts as 1, as there), with the
// count at 0. For tests that want another part of the game's dice than the start.
void reseed(unsigned seed);

} // namespace GameRandom
