#pragma once

#include <string>
#include <string_view>

// The keys a player may name in the settings, each by the name of the library's KEY_
// constant without its prefix ("W", "SPACE", "COLON", "0_PAD"), in any case. A name is a
// place on the keyboard, where the key sits on a US (QWERTY) keyboard, whatever the layout
// prints on it: the library's key array is read by place (see KeyPlaces).
namespace KeyNames {

// The library's scan code of a named key, or 0 for a name it does not know.
int scancode(std::string_view name);

// The name of a key, as the settings write it; empty for a key without one.
std::string name(int scancode);

// What a US keyboard prints on the key ("W", ",", "Space"): the text shown for it when the
// layout's own is not known. Empty for a key without a name.
std::string label(int scancode);

// The PC keyboard's scan code (set 1) of a key in the typing block (letters, digits and
// their punctuation), the same on every layout; 0 for the other keys.
int placeCode(int scancode);

// The library's scan codes of every key in the typing block, ending with 0.
const int* typingBlock();

// The [xkeymap] lines that map the X key code of each key of the typing block to its place,
// for a server whose key codes are the PC scan codes plus `offset` (8 on the X servers of a
// PC, evdev or not, for this block).
std::string keymapOverrides(int offset);

// The text for a character a layout prints on a key: capitals for letters, UTF-8; empty for
// one the game's font does not show (controls, beyond Latin-1).
std::string shownCharacter(unsigned int codepoint);

} // namespace KeyNames
