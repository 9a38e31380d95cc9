/*
 * Holds one table of keys and answers lookups over it by linear search, from name to scan code and
 * from scan code to the other columns. The rows with a place code also form the typing block, a
 * list built on first use, from which keymapOverrides() writes its lines. shownCharacter() stands
 * apart from the table and turns a code point into the text to draw.
 */
#include "shell/keynames.h"

#include <allegro.h>
#include <cctype>
#include <string>

namespace KeyNames {

namespace {

// One row of the table. The name must be in capitals, since scancode() raises only the caller's
// text before comparing.
struct Key {
    const char* name;
    int scancode;
    int placeCode; // set 1; 0 outside the typing block
    const char* label;
};

// A row with a non-zero place code joins the typing block and gets a line in keymapOverrides(), in
// table order. Labels need not be unique: the two backslash keys share one but differ in name and
// place.
constexpr Key KEYS[] = {
    {"A", KEY_A, 0x1e, "A"},
    {"B", KEY_B, 0x30, "B"},
    {"C", KEY_C, 0x2e, "C"},
    {"D", KEY_D, 0x20, "D"},
    {"E", KEY_E, 0x12, "E"},
    {"F", KEY_F, 0x21, "F"},
    {"G", KEY_G, 0x22, "G"},
    {"H", KEY_H, 0x23, "H"},
    {"I", KEY_I, 0x17, "I"},
    {"J", KEY_J, 0x24, "J"},
    {"K", KEY_K, 0x25, "K"},
    {"L", KEY_L, 0x26, "L"},
    {"M", KEY_M, 0x32, "M"},
    {"N", KEY_N, 0x31, "N"},
    {"O", KEY_O, 0x18, "O"},
    {"P", KEY_P, 0x19, "P"},
    {"Q", KEY_Q, 0x10, "Q"},
    {"R", KEY_R, 0x13, "R"},
    {"S", KEY_S, 0x1f, "S"},
    {"T", KEY_T, 0x14, "T"},
    {"U", KEY_U, 0x16, "U"},
    {"V", KEY_V, 0x2f, "V"},
    {"W", KEY_W, 0x11, "W"},
    {"X", KEY_X, 0x2d, "X"},
    {"Y", KEY_Y, 0x15, "Y"},
    {"Z", KEY_Z, 0x2c, "Z"},
    {"1", KEY_1, 0x02, "1"},
    {"2", KEY_2, 0x03, "2"},
    {"3", KEY_3, 0x04, "3"},
    {"4", KEY_4, 0x05, "4"},
    {"5", KEY_5, 0x06, "5"},
    {"6", KEY_6, 0x07, "6"},
    {"7", KEY_7, 0x08, "7"},
    {"8", KEY_8, 0x09, "8"},
    {"9", KEY_9, 0x0a, "9"},
    {"0", KEY_0, 0x0b, "0"},
    {"TILDE", KEY_TILDE, 0x29, "`"},
    {"MINUS", KEY_MINUS, 0x0c, "-"},
    {"EQUALS", KEY_EQUALS, 0x0d, "="},
    {"OPENBRACE", KEY_OPENBRACE, 0x1a, "["},
    {"CLOSEBRACE", KEY_CLOSEBRACE, 0x1b, "]"},
    {"COLON", KEY_COLON, 0x27, ";"},
    {"QUOTE", KEY_QUOTE, 0x28, "'"},
    {"BACKSLASH", KEY_BACKSLASH, 0x2b, "\\"},
    {"BACKSLASH2", KEY_BACKSLASH2, 0x56, "\\"},
    {"COMMA", KEY_COMMA, 0x33, ","},
    {"STOP", KEY_STOP, 0x34, "."},
    {"SLASH", KEY_SLASH, 0x35, "/"},
    {"SPACE", KEY_SPACE, 0x00, "Space"},
    {"TAB", KEY_TAB, 0x00, "Tab"},
    {"BACKSPACE", KEY_BACKSPACE, 0x00, "Backspace"},
    {"LEFT", KEY_LEFT, 0x00, "Left"},
    {"RIGHT", KEY_RIGHT, 0x00, "Right"},
    {"UP", KEY_UP, 0x00, "Up"},
    {"DOWN", KEY_DOWN, 0x00, "Down"},
    {"INSERT", KEY_INSERT, 0x00, "Insert"},
    {"DEL", KEY_DEL, 0x00, "Delete"},
    {"HOME", KEY_HOME, 0x00, "Home"},
    {"END", KEY_END, 0x00, "End"},
    {"PGUP", KEY_PGUP, 0x00, "Page Up"},
    {"PGDN", KEY_PGDN, 0x00, "Page Down"},
    {"LSHIFT", KEY_LSHIFT, 0x00, "Shift"},
    {"RSHIFT", KEY_RSHIFT, 0x00, "Right Shift"},
    {"LCONTROL", KEY_LCONTROL, 0x00, "Ctrl"},
    {"RCONTROL", KEY_RCONTROL, 0x00, "Right Ctrl"},
    {"ALT", KEY_ALT, 0x00, "Alt"},
    {"ALTGR", KEY_ALTGR, 0x00, "AltGr"},
    {"LWIN", KEY_LWIN, 0x00, "Win"},
    {"RWIN", KEY_RWIN, 0x00, "Right Win"},
    {"MENU", KEY_MENU, 0x00, "Menu"},
    {"ENTER", KEY_ENTER, 0x00, "Enter"},
    {"ENTER_PAD", KEY_ENTER_PAD, 0x00, "Pad Enter"},
    {"ESC", KEY_ESC, 0x00, "Esc"},
    {"PAUSE", KEY_PAUSE, 0x00, "Pause"},
    {"SLASH_PAD", KEY_SLASH_PAD, 0x00, "Pad /"},
    {"ASTERISK", KEY_ASTERISK, 0x00, "Pad *"},
    {"MINUS_PAD", KEY_MINUS_PAD, 0x00, "Pad -"},
    {"PLUS_PAD", KEY_PLUS_PAD, 0x00, "Pad +"},
    {"DEL_PAD", KEY_DEL_PAD, 0x00, "Pad Del"},
    {"0_PAD", KEY_0_PAD, 0x00, "Pad 0"},
    {"1_PAD", KEY_1_PAD, 0x00, "Pad 1"},
    {"2_PAD", KEY_2_PAD, 0x00, "Pad 2"},
    {"3_PAD", KEY_3_PAD, 0x00, "Pad 3"},
    {"4_PAD", KEY_4_PAD, 0x00, "Pad 4"},
    {"5_PAD", KEY_5_PAD, 0x00, "Pad 5"},
    {"6_PAD", KEY_6_PAD, 0x00, "Pad 6"},
    {"7_PAD", KEY_7_PAD, 0x00, "Pad 7"},
    {"8_PAD", KEY_8_PAD, 0x00, "Pad 8"},
    {"9_PAD", KEY_9_PAD, 0x00, "Pad 9"},
    {"F1", KEY_F1, 0x00, "F1"},
    {"F2", KEY_F2, 0x00, "F2"},
    {"F3", KEY_F3, 0x00, "F3"},
    {"F4", KEY_F4, 0x00, "F4"},
    {"F5", KEY_F5, 0x00, "F5"},
    {"F6", KEY_F6, 0x00, "F6"},
    {"F7", KEY_F7, 0x00, "F7"},
    {"F8", KEY_F8, 0x00, "F8"},
    {"F9", KEY_F9, 0x00, "F9"},
    {"F10", KEY_F10, 0x00, "F10"},
    {"F11", KEY_F11, 0x00, "F11"},
    {"F12", KEY_F12, 0x00, "F12"},
};

// Null when no row has the code; the callers turn that into an empty string or 0.
const Key* find(int scancode) {
    for (const Key& k : KEYS) {
        if (k.scancode == scancode) {
            return &k;
        }
    }
    return nullptr;
}

int* buildTypingBlock() {
    // Static, so the returned pointer stays valid. One element more than the table leaves room for
    // the closing 0 even if every row had a place code.
    static int block[sizeof KEYS / sizeof KEYS[0] + 1] = {};
    int n = 0;
    for (const Key& k : KEYS) {
        if (k.placeCode != 0) {
            block[n++] = k.scancode;
        }
    }
    block[n] = 0;
    return block;
}

} // namespace

int scancode(std::string_view name) {
    for (const Key& k : KEYS) {
        const std::string_view known = k.name;
        // Equal length is required first: otherwise "DE" would match "DEL", and a longer name
        // would read past the end of a shorter known one.
        if (known.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            // The cast matters where char is signed: a byte above 0x7f would reach toupper as a
            // negative number, for which its behaviour is undefined.
            same = std::toupper(static_cast<unsigned char>(name[i])) == known[i];
        }
        if (same) {
            return k.scancode;
        }
    }
    return 0;
}

std::string name(int scancode) {
    const Key* k = find(scancode);
    return k ? k->name : "";
}

std::string label(int scancode) {
    const Key* k = find(scancode);
    return k ? k->label : "";
}

int placeCode(int scancode) {
    const Key* k = find(scancode);
    // 0 therefore has two meanings: a key outside the typing block, or a scan code with no row.
    return k ? k->placeCode : 0;
}

const int* typingBlock() {
    // Initialised on the first call only, so the list is built once and later calls return the
    // same pointer.
    static const int* block = buildTypingBlock();
    return block;
}

std::string keymapOverrides(int offset) {
    std::string lines = "[xkeymap]\n";
    // Every key in this list has a non-zero place code, so no line maps the bare offset.
    for (const int* k = typingBlock(); *k != 0; ++k) {
        // For W with offset 8: place 0x11 is 17, giving "keycode25 = " and then the value of
        // KEY_W.
        lines +=
            "keycode" + std::to_string(placeCode(*k) + offset) + " = " + std::to_string(*k) + "\n";
    }
    return lines;
}

// Works in three steps: raise to a capital, refuse what cannot be shown, then encode. The capital
// comes first so that the later steps see the final code point.
std::string shownCharacter(unsigned int codepoint) {
    // The library's font has ASCII and Latin-1. There a capital is its small letter less
    // 32, from a-grave to thorn, the division sign aside (sharp s and y-diaeresis have none).
    if (codepoint >= 'a' && codepoint <= 'z') {
        codepoint -= 'a' - 'A';
    } else if (codepoint >= 0xe0 && codepoint <= 0xfe && codepoint != 0xf7) {
        // E-acute, 0xe9, becomes 0xc9. The division sign 0xf7 is left out because 32 less is 0xd7,
        // the multiplication sign.
        codepoint -= 0x20;
    }
    // Both bounds leave out the blanks, 0x20 and the no-break space 0xa0. A code point of 0 fails
    // too, so a caller can pass it for "no character" and get an empty string.
    const bool shown =
        (codepoint > 0x20 && codepoint < 0x7f) || (codepoint > 0xa0 && codepoint <= 0xff);
    if (!shown) {
        return "";
    }
    if (codepoint < 0x80) {
        return std::string(1, static_cast<char>(codepoint));
    }
    std::string utf8;
    // Two bytes are enough, as the code point is at most 0xff here. For 0xc9 the top bits give
    // 0xc3 and the low six bits give 0x89.
    utf8 += static_cast<char>(0xc0 | (codepoint >> 6));
    utf8 += static_cast<char>(0x80 | (codepoint & 0x3f));
    return utf8;
}

} // namespace KeyNames
