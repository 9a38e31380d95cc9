/*
 * Builds one set of key bits per tick and keeps it for current() and held(). beginTick() asks the
 * installed source or else readKeyboard(), which merges the key array, the pad and the focus flag.
 * That flag is atomic because another thread raises it; the set itself is plain data.
 */
#include "shell/input.h"

#include <allegro.h>
#include <atomic>
#include <utility>

#include "shell/displaymode.h"
#include "shell/gamepad.h"

namespace Input {

namespace {

KeySet keys = KEYS_NONE;
Source source;
Observer observer;
std::atomic<bool> focusLost{false};

struct Binding {
    int scancode;
    KeySet bit;
};

// A key may appear twice: A alone gives KEYS_LEFT | KEYS_LETTER_A, 0x1002, while the pad's left
// gives just 0x0002.
constexpr Binding KEYBOARD[] = {
    {KEY_W, KEYS_UP},           {KEY_A, KEYS_LEFT},      {KEY_S, KEYS_DOWN},
    {KEY_D, KEYS_RIGHT},        {KEY_K, KEYS_FIRE},      {KEY_ESC, KEYS_LEAVE},
    {KEY_P, KEYS_PAUSE},        {KEY_PAUSE, KEYS_PAUSE}, {KEY_UP, KEYS_MENU_UP},
    {KEY_DOWN, KEYS_MENU_DOWN}, {KEY_A, KEYS_LETTER_A},
};

} // namespace

void beginTick(Screen screen) {
    keys = source ? source(screen) : readKeyboard();
    if (observer && screen == Screen::PLAY) {
        // The mask drops the menu bits before narrowing: W with the Up arrow is 0x0101 and reaches
        // the observer as 0x01.
        observer(static_cast<uint8_t>(keys & PLAY_KEYS));
    }
}

KeySet current() {
    return keys;
}

bool held(KeySet wanted) {
    return (keys & wanted) == wanted;
}

KeySet readKeyboard() {
    KeySet set = KEYS_NONE;
    for (const Binding& binding : KEYBOARD) {
        if (key[binding.scancode]) {
            set |= binding.bit;
        }
    }
    // Alt+Enter switches full screen on every screen; its Enter must not also choose.
    if (DisplayMode::enterChooses()) {
        set |= KEYS_CHOOSE;
    }
    // Reading and clearing in one step keeps a loss noted meanwhile by the other thread from being
    // wiped unseen.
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
