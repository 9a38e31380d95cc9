#pragma once

#include <cstdint>
#include <functional>

// The one door through which every screen (title, credits, play, game over) reads its keys:
// each takes one set at the start of each of its ticks and reads only that set, so a tick
// sees one consistent set. Where a set comes from is replaceable: normally the library's key
// array, with the gamepad merged in; a recorded game, a scripted pilot or a test may supply
// the sets of any screen instead, without touching the key array. A game is a function of
// the sequence of play's sets, which is what a recording observes.
namespace Input {

// The screen taking a set, for a source that answers each differently.
enum class Screen : uint8_t { TITLE, CREDITS, PLAY, GAME_OVER };

using KeySet = uint16_t;

// One bit per key. The low byte holds the keys of play, the bits a recording keeps (in the
// order of Replay::KEY_LETTERS); FOCUS_LOST is not a key: it marks the tick in which the
// window lost the input focus, so that a recorded game pauses where the original did.
enum Keys : KeySet {
    KEYS_NONE = 0,
    KEYS_UP = 1 << 0,    // W
    KEYS_LEFT = 1 << 1,  // A
    KEYS_DOWN = 1 << 2,  // S
    KEYS_RIGHT = 1 << 3, // D
    KEYS_FIRE = 1 << 4,  // K
    KEYS_LEAVE = 1 << 5, // Escape
    KEYS_PAUSE = 1 << 6, // P or Pause
    KEYS_FOCUS_LOST = 1 << 7,
    // The menus' keys.
    KEYS_MENU_UP = 1 << 8,   // the Up arrow
    KEYS_MENU_DOWN = 1 << 9, // the Down arrow
    KEYS_CHOOSE = 1 << 10,   // Enter, unless it is the Enter of Alt+Enter
    KEYS_PAD_FIRE = 1 << 11, // the pad's button 1 alone (K chooses nothing)
    KEYS_LETTER_A = 1 << 12, // the A key alone, not the pad's left: leaves the game-over screen
};
inline constexpr KeySet PLAY_KEYS = 0xff;

// A source answers each tick of `screen` with its set.
using Source = std::function<KeySet(Screen screen)>;
// An observer sees play's set of every tick of play.
using Observer = std::function<void(uint8_t keys)>;

// Takes this tick's set for `screen` from the source (the keyboard when there is none) and,
// in play, hands it to the observer, if any.
void beginTick(Screen screen);

// The set taken by the last beginTick(), of whichever screen; none before the first and
// after a change of source.
KeySet current();
// Whether the last set holds every bit of `keys`.
bool held(KeySet keys);

// The keyboard's set right now: the library's key array, with what the gamepad holds merged
// in (its directions as W A S D and as the arrows, button 1 as K and KEYS_PAD_FIRE, Start as
// P), plus KEYS_FOCUS_LOST once after each noteFocusLost().
KeySet readKeyboard();

// Called by the library's display-switch callback (its own thread) when the window goes
// into the background: only raises a flag for readKeyboard to take.
void noteFocusLost();
// Drops a loss of focus that play has not taken yet, such as one while the title showed.
void forgetFocusLoss();

// A null source restores the keyboard, and a new source starts from no key held; a null
// observer removes it.
void setSource(Source source);
void setObserver(Observer observer);

} // namespace Input
