/*
 * Holds the play loop's key set for one iteration as eight bits. beginTick() replaces it from the
 * source or from readKeyboard(), then shows the same value to the observer; current() and held()
 * read it until the next call.
 */
#include "shell/playinput.h"

#include <allegro.h>
#include <atomic>
#include <utility>

#include "shell/gamepad.h"

namespace PlayInput {

namespace {

uint8_t keys = KEYS_NONE;
Source source;
Observer observer;
std::atomic<bool> focusLost{false};

struct Binding {
    int scancode;
    uint8_t bit;
};

constexpr Binding KEYBOARD[] = {
    {KEY_W, KEYS_UP},   {KEY_A, KEYS_LEFT},    {KEY_S, KEYS_DOWN},  {KEY_D, KEYS_RIGHT},
    {KEY_K, KEYS_FIRE}, {KEY_ESC, KEYS_LEAVE}, {KEY_P, KEYS_PAUSE}, {KEY_PAUSE, KEYS_PAUSE},
};

} // namespace

void beginTick() {
    keys = source ? source() : readKeyboard();
    if (observer) {
        observer(keys);
    }
}

uint8_t current() {
    return keys;
}

// All wanted bits must be down, so asking for KEYS_NONE is true whatever is held.
bool held(uint8_t wanted) {
    return (keys & wanted) == wanted;
}

uint8_t readKeyboard() {
    uint8_t set = KEYS_NONE;
    for (const Binding& binding : KEYBOARD) {
        if (key[binding.scancode]) {
            set |= binding.bit;
        }
    }
    // Taking the flag clears it, so a second call in the same iteration would no longer report the
    // loss.
    if (focusLost.exchange(false)) {
        set |= KEYS_FOCUS_LOST;
    }
    // Either the keyboard or the pad may hold a key; the pad is polled here, once a tick.
    const Gamepad::State pad = Gamepad::poll();
    const std::pair<bool, uint8_t> padBits[] = {
        {pad.up, KEYS_UP},       {pad.left, KEYS_LEFT}, {pad.down, KEYS_DOWN},
        {pad.right, KEYS_RIGHT}, {pad.fire, KEYS_FIRE}, {pad.start, KEYS_PAUSE},
    };
    for (const auto& [pressed, bit] : padBits) {
        if (pressed) {
            set |= bit;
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

// The set already taken stays current until the next beginTick().
void setSource(Source newSource) {
    source = std::move(newSource);
}

void setObserver(Observer newObserver) {
    observer = std::move(newObserver);
}

} // namespace PlayInput
