// Key names of the settings, and the characters a layout's keys show.
#include "shell/keynames.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "shell/keyplaces.h"

namespace {

TEST(KeyNamesTest, NamesAreTheLibrarysConstantsInAnyCase) {
    struct Case {
        const char* name;
        int scancode;
    };
    const Case cases[] = {
        {"W", KEY_W},
        {"w", KEY_W},
        {"SPACE", KEY_SPACE},
        {"Space", KEY_SPACE},
        {"0", KEY_0},
        {"0_PAD", KEY_0_PAD},
        {"colon", KEY_COLON},
        {"F12", KEY_F12},
        {"LSHIFT", KEY_LSHIFT},
        {"ENTER_PAD", KEY_ENTER_PAD},
        {"", 0},
        {"KEY_W", 0},
        {"Q2", 0},
        {"SPACE ", 0},
        {"F13", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyNames::scancode(c.name), c.scancode) << c.name;
        if (c.scancode != 0) {
            EXPECT_EQ(KeyNames::scancode(KeyNames::name(c.scancode)), c.scancode) << c.name;
        }
    }
}

// Every key of the typing block has a place, and the X key codes the library is given map
// each to its own scan code: W's place is key code 25, K's 45.
TEST(KeyNamesTest, TheTypingBlockMapsEachPlaceToItsKey) {
    int count = 0;
    for (const int* k = KeyNames::typingBlock(); *k != 0; ++k) {
        EXPECT_NE(KeyNames::placeCode(*k), 0) << KeyNames::name(*k);
        ++count;
    }
    EXPECT_EQ(count, 26 + 10 + 12);
    EXPECT_EQ(KeyNames::placeCode(KEY_SPACE), 0);
    const std::string lines = KeyNames::keymapOverrides(8);
    EXPECT_EQ(lines.rfind("[xkeymap]\n", 0), 0u);
    EXPECT_NE(lines.find("keycode25 = " + std::to_string(KEY_W) + "\n"), std::string::npos);
    EXPECT_NE(lines.find("keycode45 = " + std::to_string(KEY_K) + "\n"), std::string::npos);
    EXPECT_NE(lines.find("keycode38 = " + std::to_string(KEY_A) + "\n"), std::string::npos);
}

TEST(KeyNamesTest, ACharacterShowsAsTheFontCanDrawIt) {
    struct Case {
        unsigned int codepoint;
        const char* shown;
    };
    const Case cases[] = {
        {'z', "Z"},         {'Q', "Q"},         {',', ","},
        {';', ";"},         {0xe9, "\xc3\x89"},               // e acute: E acute
        {0xf6, "\xc3\x96"},                                   // o diaeresis
        {0xdf, "\xc3\x9f"},                                   // sharp s has no capital in Latin-1
        {0xf7, "\xc3\xb7"},                                   // the division sign is no letter
        {' ', ""},          {0x01, ""},         {0x20ac, ""}, // the euro sign: not in the font
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyNames::shownCharacter(c.codepoint), c.shown) << c.codepoint;
    }
}

// Outside the typing block a key shows its own name, whatever the layout.
TEST(KeyNamesTest, KeysOutsideTheTypingBlockShowTheirLabel) {
    EXPECT_EQ(KeyPlaces::printed(KEY_SPACE), "Space");
    EXPECT_EQ(KeyPlaces::printed(KEY_LEFT), "Left");
    EXPECT_EQ(KeyPlaces::printed(KEY_0_PAD), "Pad 0");
}

} // namespace
