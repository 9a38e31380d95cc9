#pragma once

#include <cstdint>

class PlayState;

// A 64-bit fingerprint of everything a game's outcome is made of, taken between ticks: the
// play state's tick count and the score; the ship's position, status, life, recovery counter
// and weapon level; the boss's position, status and life; and, in pool order, every enemy
// that is not dead, every shot and every power-up still to collect, with their position and
// state. Two runs of one recording agree on it tick for tick, on any machine.
namespace PlayDigest {

uint64_t of(const PlayState& play);

} // namespace PlayDigest
