#pragma once

#include <cstdint>
#include <functional>

// The keys the play loop reads, taken once at the start of every iteration of that loop, so
// that one tick sees one consistent set and a game is a function of the sequence of these
// sets. Where a set comes from is replaceable: normally the library's key array (anything
// else a player holds, such as a gamepad, is merged into it there), or a recorded game.
namespace PlayInput {

// One bit per key of play. FOCUS_LOST is not a key: it marks the iteration in which the
// window lost the input focus, so that a recorded game pauses where the original did.
enum Keys : uint8_t {
    KEYS_NONE = 0,
    KEYS_UP = 1 << 0,    // W
    KEYS_LEFT = 1 << 1,  // A
    KEYS_DOWN = 1 << 2,  // S
    KEYS_RIGHT = 1 << 3, // D
    KEYS_FIRE = 1 << 4,  // K
    KEYS_LEAVE = 1 << 5, // Escape
    KEYS_PAUSE = 1 << 6, // P or Pause
    KEYS_FOCUS_LOST = 1 << 7,
};

using Source = std::function<uint8_t()>;
using Observer = std::function<void(uint8_t keys)>;

// Takes this iteration's set from the source and hands it to the observer, if any.
void beginTick();

// The set taken by the last beginTick().
uint8_t current();
// Whether the last set holds every bit of `keys`.
bool held(uint8_t keys);

// The keyboard's set right now: the library's key array, with what the gamepad holds merged
// in (its directions as W A S D, button 1 as K, Start as P), plus KEYS_FOCUS_LOST once after
// each noteFocusLost().
uint8_t readKeyboard();

// Called by the library's display-switch callback (its own thread) when the window goes
// into the background: only raises a flag for readKeyboard to take.
void noteFocusLost();
// Drops a loss of focus that play has not taken yet, such as one while the title showed.
void forgetFocusLoss();

// A null source restores the keyboard; a null observer removes it.
void setSource(Source source);
void setObserver(Observer observer);

} // namespace PlayInput
