#include "shell/displaymode.h"

#include <allegro.h>
#include <utility>
#include <xalleg.h>

#include "shell/gamemanager.h"

namespace DisplayMode {

namespace {

ModeSetter setter;
int currentCard = GFX_AUTODETECT_WINDOWED;
bool fullScreen = false;
bool comboWasHeld = false;
int modesSet = 0;

int setMode(int card) {
    if (setter) {
        return setter(card);
    }
    return set_gfx_mode(card, GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT, 0, 0);
}

// The driver the library actually chose, so that a failed switch returns to exactly it.
int activeCard(int requested) {
    return !setter && gfx_driver ? static_cast<int>(gfx_driver->id) : requested;
}

// Without a window manager nobody hands the window the keyboard again after its mode was
// closed and set anew, and the game would no longer hear a key. The player pressed Alt+Enter
// in this window, so asking for the focus takes nothing from anyone. The library starts
// Xlib thread-safe, so this call may run beside its input thread.
void focusWindow() {
    const Window window = _xwin.wm_window ? _xwin.wm_window : _xwin.window;
    if (_xwin.display && window && is_windowed_mode()) {
        XSetInputFocus(_xwin.display, window, RevertToParent, CurrentTime);
        XFlush(_xwin.display);
    }
}

// Key releases that happen while the windows change hands can be lost, and a key the library
// still takes for held (Enter, say, on the title) would act by itself. A key the player goes
// on holding must be pressed again after the switch.
void releaseAllKeys() {
    for (int k = 0; k < KEY_MAX; ++k) {
        key[k] = 0;
    }
}

} // namespace

void started(int card, bool windowed) {
    currentCard = card;
    fullScreen = !windowed;
    comboWasHeld = false;
}

void update() {
    const bool held = key[KEY_ENTER] && (key[KEY_ALT] || key[KEY_ALTGR]);
    const bool pressed = held && !comboWasHeld;
    comboWasHeld = held;
    // Headless runs have no mode to switch.
    if (pressed && (screen || setter)) {
        toggle();
    }
}

bool toggle() {
    const int wanted = fullScreen ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN;
    bool switched = false;
    if (setMode(wanted) == 0) {
        currentCard = activeCard(wanted);
        fullScreen = !fullScreen;
        switched = true;
    } else if (setMode(currentCard) != 0) {
        // The old driver refuses too, now that its mode was closed: take whatever works of
        // the kind we had. The game goes on drawing into its buffer either way.
        setMode(fullScreen ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED);
    }
    ++modesSet;
    if (!setter && screen) {
        set_window_title("Korvash");
        focusWindow();
        releaseAllKeys();
    }
    return switched;
}

int modeChanges() {
    return modesSet;
}

bool isFullScreen() {
    return fullScreen;
}

void setModeSetter(ModeSetter newSetter) {
    setter = std::move(newSetter);
}

} // namespace DisplayMode
