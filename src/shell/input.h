#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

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
    KEYS_UP = 1 << 0,    // W, or the key bound to up
    KEYS_LEFT = 1 << 1,  // A, or the key bound to left
    KEYS_DOWN = 1 << 2,  // S, or the key bound to down
    KEYS_RIGHT = 1 << 3, // D, or the key bound to right
    KEYS_FIRE = 1 << 4,  // K, or the key bound to fire
    KEYS_LEAVE = 1 << 5, // Escape
    KEYS_PAUSE = 1 << 6, // P, Pause, or the key bound to pause
    KEYS_FOCUS_LOST = 1 << 7,
    // The menus' keys.
    KEYS_MENU_UP = 1 << 8,   // the Up arrow
    KEYS_MENU_DOWN = 1 << 9, // the Down arrow
    KEYS_CHOOSE = 1 << 10,   // Enter, unless it is the Enter of Alt+Enter
    KEYS_PAD_FIRE = 1 << 11, // the pad's button 1 alone (K chooses nothing)
    KEYS_LETTER_A =
        1 << 12, // the left key (A) alone, not the pad's left: leaves the game-over screen
};
inline constexpr KeySet PLAY_KEYS = 0xff;

// The keys a player may choose (in the settings), in the order they are listed there. Each
// is a key by its place on the keyboard (see KeyPlaces): W A S D, K and P by default.
enum class Action : uint8_t { UP, LEFT, DOWN, RIGHT, FIRE, PAUSE };
inline constexpr int ACTIONS = 6;
inline constexpr const char* ACTION_NAMES[ACTIONS] = {"up",    "left", "down",
                                                      "right", "fire", "pause"};
// The library's scan code of each action's key, indexed by Action.
using Bindings = std::array<int, ACTIONS>;
Bindings defaultBindings();

// The keys play reads from now on. The game keeps some for itself whatever the bindings:
// Escape leaves, P and Pause always pause (the pause binding adds a key), Enter chooses and
// switches full screen with Alt, the Up and Down arrows move the title's choice. The bound
// left key is also the game-over screen's A.
void setBindings(const Bindings& keys);
const Bindings& bindings();
// Whether `scancode` is one of the game's own keys, which `action` may not take (P is the
// pause action's own).
bool keptForTheGame(int scancode, Action action);

// What this keyboard prints on the key of `action`, and on the P key (see
// KeyPlaces::printed): the title's and the pause screen's hints show these.
std::string printedKey(Action action);
std::string printedPauseKey();
// "W A S D fly   K fire" with the defaults on a US keyboard: the flight keys and fire.
std::string printedFlightKeys();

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

// The keyboard's set right now: the library's key array read through the bindings, with
// what the gamepad holds merged in (its directions as the flight keys and as the arrows,
// button 1 as fire and KEYS_PAD_FIRE, Start as pause), plus KEYS_FOCUS_LOST once after
// each noteFocusLost().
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
