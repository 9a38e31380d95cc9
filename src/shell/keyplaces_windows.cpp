#include "shell/keyplaces.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "shell/keynames.h"

namespace KeyPlaces {

// The library's Windows keyboard reads scan codes: its key array is by place already.
void install() {}

std::string printed(int scancode) {
    const int place = KeyNames::placeCode(scancode);
    if (place != 0) {
        const UINT virtualKey = MapVirtualKeyW(static_cast<UINT>(place), MAPVK_VSC_TO_VK);
        // The high bit marks a dead key; the rest is the character, capital for a letter.
        const UINT mapped = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR) & 0x7fffffffU;
        const std::string shown = KeyNames::shownCharacter(mapped);
        if (virtualKey != 0 && !shown.empty()) {
            return shown;
        }
    }
    return KeyNames::label(scancode);
}

} // namespace KeyPlaces
