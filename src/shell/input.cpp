/*
 * Keeps the key set of the current tick and builds it from the keyboard and gamepad. beginTick()
 * stores one set, from the installed source or else from readKeyboard(), and current() and held()
 * answer from that stored set until the next call. The bindings, source and observer are shared
 * state of this namespace, read when a tick begins.
 */
#include "shell/input.h"

#include <allegro.h>
#include <atomic>
#include <utility>

#include "shell/displaymode.h"
#include "shell/gamepad.h"
#include "shell/keyplaces.h"

namespace Input {

namespace {

KeySet keys = KEYS_NONE;
Source source;
Observer observer;
// Atomic because another thread raises it; the variables around it are plain and have no such
// protection.
std::atomic<bool> focusLost{false};

struct Binding {
    int scancode;
    KeySet bit;
};

// The game's own keys, which no binding changes.
constexpr Binding KEPT[] = {
    {KEY_ESC, KEYS_LEAVE},  {KEY_P, KEYS_PAUSE},        {KEY_PAUSE, KEYS_PAUSE},
    {KEY_UP, KEYS_MENU_UP}, {KEY_DOWN, KEYS_MENU_DOWN},
};

// What each action's key sets, by Action.
constexpr KeySet ACTION_BITS[ACTIONS] = {
    KEYS_UP, KEYS_LEFT | KEYS_LETTER_A, KEYS_DOWN, KEYS_RIGHT, KEYS_FIRE, KEYS_PAUSE,
};

Bindings bound = defaultBindings();

} // namespace

Bindings defaultBindings() {
    // In the order of Action, which ACTION_BITS follows too: the three must change together.
    return {KEY_W, KEY_A, KEY_S, KEY_D, KEY_K, KEY_P};
}

void setBindings(const Bindings& places) {
    // Stored unchecked; the set already taken stays as it is, and the next readKeyboard() uses the
    // new keys.
    bound = places;
}

const Bindings& bindings() {
    return bound;
}

bool keptForTheGame(int scancode, Action action) {
    // Decided before the table, whose P entry would refuse it to the pause action as well.
    if (scancode == KEY_P) {
        return action != Action::PAUSE;
    }
    for (const Binding& binding : KEPT) {
        if (binding.scancode == scancode) {
            return true;
        }
    }
    // Enter chooses on the title and switches full screen with Alt (DisplayMode).
    return scancode == KEY_ENTER;
}

std::string printedKey(Action action) {
    return KeyPlaces::printed(bound[static_cast<int>(action)]);
}

std::string printedPauseKey() {
    return KeyPlaces::printed(KEY_P);
}

std::string printedFlightKeys() {
    return printedKey(Action::UP) + " " + printedKey(Action::LEFT) + " " +
           printedKey(Action::DOWN) + " " + printedKey(Action::RIGHT) + " fly   " +
           printedKey(Action::FIRE) + " fire";
}

void beginTick(Screen screen) {
    // A source replaces the whole of readKeyboard(), so a raised focusLost stays raised while one
    // is installed.
    keys = source ? source(screen) : readKeyboard();
    if (observer && screen == Screen::PLAY) {
        // The bound left key sets 0x1002; the observer gets 0x02.
        observer(static_cast<uint8_t>(keys & PLAY_KEYS));
    }
}

KeySet current() {
    return keys;
}

bool held(KeySet wanted) {
    // With 0x10 held, asking for 0x12 gives false; asking for KEYS_NONE gives true.
    return (keys & wanted) == wanted;
}

KeySet readKeyboard() {
    KeySet set = KEYS_NONE;
    for (const Binding& binding : KEPT) {
        if (key[binding.scancode]) {
            set |= binding.bit;
        }
    }
    for (int action = 0; action < ACTIONS; ++action) {
        const int scancode = bound[action];
        // Keeps an out-of-range binding from indexing past the key array.
        if (scancode > 0 && scancode < KEY_MAX && key[scancode]) {
            set |= ACTION_BITS[action];
        }
    }
    // Alt+Enter switches full screen on every screen; its Enter must not also choose.
    if (DisplayMode::enterChooses()) {
        set |= KEYS_CHOOSE;
    }
    // Reads and clears in one step, so a loss raised in between is not wiped out unseen.
    if (focusLost.exchange(false)) {
        set |= KEYS_FOCUS_LOST;
    }
    // Either the keyboard or the pad may hold a key; the pad is polled here, once a tick.
    const Gamepad::State pad = Gamepad::poll();
    const std::pair<bool, KeySet> padBits[] = {
        {pad.up, KEYS_UP | KEYS_MENU_UP},       {pad.left, KEYS_LEFT},
        {pad.down, KEYS_DOWN | KEYS_MENU_DOWN}, {pad.right, KEYS_RIGHT},
        {pad.fire, KEYS_FIRE | KEYS_PAD_FIRE},  {pad.start, KEYS_PAUSE},
    };
    for (const auto& [pressed, bits] : padBits) {
        if (pressed) {
            set |= bits;
        }
    }
    return set;
}

void noteFocusLost() {
    focusLost = true;
}

void forgetFocusLoss() {
    focusLost = false;
}

void setSource(Source newSource) {
    source = std::move(newSource);
    keys = KEYS_NONE;
}

void setObserver(Observer newObserver) {
    observer = std::move(newObserver);
}

} // namespace Input
