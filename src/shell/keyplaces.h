#pragma once

#include <string>

// Keys by their place on the keyboard, not by the letter printed on them: W A S D and K fly
// and fire from the same four-and-one keys on a French, German or Dvorak keyboard as on a US
// one. On X11 the library maps each key to a scan code through the letter the layout prints
// on it; install() has it map every key of the typing block by the X key code instead
// (its [xkeymap] settings), so the key array reads places, on every layout and across a
// layout switched during play. The Windows library reads the keyboard's scan codes, which
// are places already.
namespace KeyPlaces {

// Before install_keyboard: the library's key array then holds each key of the typing block
// under the scan code of its place on a US keyboard. Harmless without a display.
void install();

// What this keyboard's layout, as it stands now, prints on the key at the place of
// `scancode` ("Z" at the place of W on a French keyboard; letters in capitals, UTF-8);
// KeyNames::label outside the typing block or where the layout prints nothing the font
// shows.
std::string printed(int scancode);

} // namespace KeyPlaces
