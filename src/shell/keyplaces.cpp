#include "shell/keyplaces.h"

#include <allegro.h>
#include <xalleg.h>

#include <X11/XKBlib.h>

#include "shell/configoverrides.h"
#include "shell/keynames.h"
#include "shell/xlock.h"

namespace KeyPlaces {

namespace {

// X key codes of the typing block are the PC scan codes plus 8, with the evdev driver as
// with the older keyboard driver.
constexpr int KEYCODE_OFFSET = 8;

// The key symbol the layout gives the key code now, in the active group, without Shift;
// asked of the server, not of Xlib's copy, which follows a layout switch only once the
// library has handled the server's notice.
KeySym symbolNow(int keycode) {
    if (!_xwin.display) {
        return NoSymbol;
    }
    XLock lock;
    XkbStateRec state{};
    int group = 0;
    if (XkbGetState(_xwin.display, XkbUseCoreKbd, &state) == Success) {
        group = state.group;
    }
    int perCode = 0;
    KeySym* symbols =
        XGetKeyboardMapping(_xwin.display, static_cast<KeyCode>(keycode), 1, &perCode);
    if (!symbols) {
        return NoSymbol;
    }
    // The core map holds two symbols per group, the first without Shift.
    KeySym symbol = 2 * group < perCode ? symbols[2 * group] : NoSymbol;
    if (symbol == NoSymbol && perCode > 0) {
        symbol = symbols[0];
    }
    XFree(symbols);
    return symbol;
}

// The character of a key symbol: Latin-1 symbols are their code, others above 0x1000000
// carry a Unicode code point; 0 for the rest (dead keys among them).
unsigned int character(KeySym symbol) {
    if ((symbol >= 0x20 && symbol <= 0x7e) || (symbol >= 0xa0 && symbol <= 0xff)) {
        return static_cast<unsigned int>(symbol);
    }
    if ((symbol & 0xff000000UL) == 0x01000000UL) {
        return static_cast<unsigned int>(symbol & 0x00ffffffUL);
    }
    return 0;
}

} // namespace

void install() {
    ConfigOverrides::add(KeyNames::keymapOverrides(KEYCODE_OFFSET));
}

std::string printed(int scancode) {
    const int place = KeyNames::placeCode(scancode);
    if (place != 0) {
        const std::string shown =
            KeyNames::shownCharacter(character(symbolNow(place + KEYCODE_OFFSET)));
        if (!shown.empty()) {
            return shown;
        }
    }
    return KeyNames::label(scancode);
}

} // namespace KeyPlaces
