/*
 * Sets keys in Allegro's key[] array, fakes a pad or installs a source, then checks the set of
 * bits that Input makes of them. A tick begins with Input::beginTick, which takes one set from the
 * keyboard and pad, or from the source in their place; held and current then answer from that set
 * until the next one. Bindings, source, observer and a noted focus loss are state shared by the
 * whole program, so the fixture puts them back after each test. The tests of focus loss call
 * readKeyboard directly, without a tick.
 */
#include <allegro.h>
#include <gtest/gtest.h>
#include <vector>

#include "shell/gamepad.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "support/tickscript.h"

namespace {

struct InputTest : ::testing::Test {
    // The sources, observers and pad readers that tests install capture the tests' local variables
    // by reference, and those are gone when this runs. They must therefore be removed before the
    // closing beginTick, which could otherwise call them. With the keys released first as well,
    // that tick leaves no key of this test in the current set.
    void TearDown() override {
        Input::forgetFocusLoss();
        Input::setSource(nullptr);
        Input::setObserver(nullptr);
        Input::setBindings(Input::defaultBindings());
        Seams::setJoystickReader(nullptr);
        TickScript::releaseAll();
        Input::beginTick(Input::Screen::PLAY);
    }
};

TEST_F(InputTest, KeyboardKeysMapToTheirBits) {
    struct Case {
        int scancode;
        Input::KeySet bits;
    };
    // Bits are compared for equality, so an extra bit fails as much as a missing one. A carries
    // two: left in flight and the letter itself. W gives up without the menu's up, and the arrow
    // key the reverse.
    const Case cases[] = {
        {KEY_W, Input::KEYS_UP},         {KEY_A, Input::KEYS_LEFT | Input::KEYS_LETTER_A},
        {KEY_S, Input::KEYS_DOWN},       {KEY_D, Input::KEYS_RIGHT},
        {KEY_K, Input::KEYS_FIRE},       {KEY_ESC, Input::KEYS_LEAVE},
        {KEY_P, Input::KEYS_PAUSE},      {KEY_PAUSE, Input::KEYS_PAUSE},
        {KEY_UP, Input::KEYS_MENU_UP},   {KEY_DOWN, Input::KEYS_MENU_DOWN},
        {KEY_ENTER, Input::KEYS_CHOOSE}, {KEY_ALT, Input::KEYS_NONE},
        {KEY_SPACE, Input::KEYS_NONE},
    };
    for (const Case& c : cases) {
        TickScript::releaseAll();
        key[c.scancode] = 1;
        Input::beginTick(Input::Screen::PLAY);
        EXPECT_EQ(Input::current(), c.bits) << "scancode " << c.scancode;
    }
    // The Enter of Alt+Enter switches the display and chooses nothing.
    key[KEY_ALT] = 1;
    key[KEY_ENTER] = 1;
    Input::beginTick(Input::Screen::TITLE);
    EXPECT_FALSE(Input::held(Input::KEYS_CHOOSE));
}

// Bound keys act instead of the defaults; the game's own keys act whatever the bindings.
TEST_F(InputTest, BoundKeysReplaceTheDefaultsAndTheGamesOwnKeysStay) {
    // The order is up, left, down, right, fire, pause. K moves from fire to down, which shows that
    // a default is dropped even when its key is bound again.
    Input::setBindings({KEY_I, KEY_J, KEY_K, KEY_L, KEY_SPACE, KEY_F1});
    struct Case {
        int scancode;
        Input::KeySet bits;
    };
    // The letter bit follows the binding for left, not the key: J now gives it and A gives
    // nothing. P still pauses although pause is bound to F1.
    const Case cases[] = {
        {KEY_I, Input::KEYS_UP},       {KEY_J, Input::KEYS_LEFT | Input::KEYS_LETTER_A},
        {KEY_K, Input::KEYS_DOWN},     {KEY_L, Input::KEYS_RIGHT},
        {KEY_SPACE, Input::KEYS_FIRE}, {KEY_F1, Input::KEYS_PAUSE},
        {KEY_W, Input::KEYS_NONE},     {KEY_A, Input::KEYS_NONE},
        {KEY_P, Input::KEYS_PAUSE},    {KEY_PAUSE, Input::KEYS_PAUSE},
        {KEY_ESC, Input::KEYS_LEAVE},  {KEY_UP, Input::KEYS_MENU_UP},
    };
    for (const Case& c : cases) {
        TickScript::releaseAll();
        key[c.scancode] = 1;
        Input::beginTick(Input::Screen::PLAY);
        EXPECT_EQ(Input::current(), c.bits) << "scancode " << c.scancode;
    }
}

TEST_F(InputTest, TheGameKeepsItsOwnKeys) {
    using Input::Action;
    // True means the key may not be bound to that action. P is refused for fire but allowed for
    // pause, while the Pause key is refused even for pause. The left arrow is free, unlike up and
    // down, which move in the menus.
    EXPECT_TRUE(Input::keptForTheGame(KEY_ESC, Action::FIRE));
    EXPECT_TRUE(Input::keptForTheGame(KEY_ENTER, Action::UP));
    EXPECT_TRUE(Input::keptForTheGame(KEY_UP, Action::UP));
    EXPECT_TRUE(Input::keptForTheGame(KEY_DOWN, Action::DOWN));
    EXPECT_TRUE(Input::keptForTheGame(KEY_PAUSE, Action::PAUSE));
    EXPECT_TRUE(Input::keptForTheGame(KEY_P, Action::FIRE));
    EXPECT_FALSE(Input::keptForTheGame(KEY_P, Action::PAUSE));
    EXPECT_FALSE(Input::keptForTheGame(KEY_LEFT, Action::LEFT));
    EXPECT_FALSE(Input::keptForTheGame(KEY_SPACE, Action::FIRE));
}

// On the US keyboard of the tests' display, or with no layout known, a key shows its own
// letter; a bound key outside the letters shows its name.
TEST_F(InputTest, TheHintsShowTheBoundKeys) {
    EXPECT_EQ(Input::printedFlightKeys(), "W A S D fly   K fire");
    Input::setBindings({KEY_I, KEY_J, KEY_K, KEY_L, KEY_SPACE, KEY_F1});
    EXPECT_EQ(Input::printedFlightKeys(), "I J K L fly   Space fire");
    // Pause is bound to F1 here, yet the hint stays P, a key that pauses under any bindings.
    EXPECT_EQ(Input::printedPauseKey(), "P");
}

TEST_F(InputTest, TheSetIsTakenOnlyAtTheStartOfATick) {
    key[KEY_K] = 1;
    Input::beginTick(Input::Screen::PLAY);
    // Both keys change after the tick began, so the set still has K's fire and lacks A's left.
    key[KEY_K] = 0;
    key[KEY_A] = 1;
    EXPECT_TRUE(Input::held(Input::KEYS_FIRE));
    EXPECT_FALSE(Input::held(Input::KEYS_LEFT));
}

TEST_F(InputTest, ASourceReplacesTheKeyboardAndTheObserverSeesEverySet) {
    const std::vector<uint8_t> script = {Input::KEYS_FIRE, Input::KEYS_FIRE | Input::KEYS_UP, 0};
    std::size_t next = 0;
    std::vector<uint8_t> seen;
    // Each tick must ask the source exactly once: a further call would read past the end of the
    // three-entry script.
    Input::setSource([&](Input::Screen) { return Input::KeySet{script[next++]}; });
    Input::setObserver([&](uint8_t keys) { seen.push_back(keys); });
    key[KEY_D] = 1; // ignored while the source supplies the keys
    for (std::size_t i = 0; i < script.size(); ++i) {
        Input::beginTick(Input::Screen::PLAY);
    }
    // The last entry is 0, so the observer is also told of a tick with no key held.
    EXPECT_EQ(seen, script);
    EXPECT_FALSE(Input::held(Input::KEYS_RIGHT));

    Input::setSource(nullptr);
    // D has been down all along, so it counts as soon as the keyboard is read again.
    Input::beginTick(Input::Screen::PLAY);
    EXPECT_TRUE(Input::held(Input::KEYS_RIGHT));
}

TEST_F(InputTest, ALossOfFocusIsReadOnceWithTheKeys) {
    key[KEY_D] = 1;
    Input::noteFocusLost();
    Input::noteFocusLost(); // twice before a read is still one loss
    // Reading the keys uses up the noted loss, so the second read returns D's bit alone.
    EXPECT_EQ(Input::readKeyboard(), Input::KEYS_RIGHT | Input::KEYS_FOCUS_LOST);
    EXPECT_EQ(Input::readKeyboard(), Input::KEYS_RIGHT);

    Input::noteFocusLost();
    Input::forgetFocusLoss();
    EXPECT_EQ(Input::readKeyboard(), Input::KEYS_RIGHT);
}

TEST_F(InputTest, ThePadIsMergedIntoTheKeyboardsSet) {
    struct Case {
        const char* what;
        Gamepad::State pad;
        int scancode; // also held on the keyboard, or 0
        Input::KeySet expected;
    };
    // Up and down on the pad set both the flight and the menu bit, where a key sets one of them.
    // Fire from the pad adds a bit of its own, which stays when K is held too and is absent for K
    // alone.
    const Case cases[] = {
        {"up", {.up = true}, 0, Input::KEYS_UP | Input::KEYS_MENU_UP},
        {"left: not the game-over screen's A", {.left = true}, 0, Input::KEYS_LEFT},
        {"down", {.down = true}, 0, Input::KEYS_DOWN | Input::KEYS_MENU_DOWN},
        {"right", {.right = true}, 0, Input::KEYS_RIGHT},
        {"button 1", {.fire = true}, 0, Input::KEYS_FIRE | Input::KEYS_PAD_FIRE},
        {"start", {.start = true}, 0, Input::KEYS_PAUSE},
        {"pad right, key D", {.right = true}, KEY_D, Input::KEYS_RIGHT},
        {"pad and key on the same bit: K is no pad button",
         {.fire = true},
         KEY_K,
         Input::KEYS_FIRE | Input::KEYS_PAD_FIRE},
        {"key K alone", {}, KEY_K, Input::KEYS_FIRE},
        {"key alone", {}, KEY_W, Input::KEYS_UP},
    };
    for (const Case& c : cases) {
        TickScript::releaseAll();
        if (c.scancode) {
            key[c.scancode] = 1;
        }
        Seams::setJoystickReader([&] { return c.pad; });
        Input::beginTick(Input::Screen::PLAY);
        EXPECT_EQ(Input::current(), c.expected) << c.what;
    }
}

TEST_F(InputTest, ThePadIsPolledOncePerTickAndNotWhileASourceReplacesTheKeyboard) {
    int polls = 0;
    Seams::setJoystickReader([&] {
        ++polls;
        return Gamepad::State{.fire = true};
    });
    Input::beginTick(Input::Screen::PLAY);
    // Asking about the set does not poll the pad again; the count stays at 1 after both calls.
    Input::held(Input::KEYS_FIRE);
    Input::current();
    EXPECT_EQ(polls, 1);
    Input::setSource([](Input::Screen) { return Input::KeySet{Input::KEYS_NONE}; });
    Input::beginTick(Input::Screen::PLAY);
    EXPECT_EQ(polls, 1);
    // The pad would still report fire, but the source's empty set replaces pad and keyboard
    // together.
    EXPECT_FALSE(Input::held(Input::KEYS_FIRE));
}

// A recording holds the keys of play: the source hears which screen asks, and the observer
// sees play's ticks only, without the menus' bits.
TEST_F(InputTest, TheSourceAnswersEachScreenAndTheObserverSeesOnlyPlay) {
    std::vector<Input::Screen> asked;
    std::vector<uint8_t> seen;
    Input::setSource([&](Input::Screen screen) {
        asked.push_back(screen);
        return Input::KeySet{Input::KEYS_FIRE | Input::KEYS_MENU_UP | Input::KEYS_LETTER_A};
    });
    Input::setObserver([&](uint8_t keys) { seen.push_back(keys); });
    const Input::Screen screens[] = {Input::Screen::TITLE, Input::Screen::PLAY,
                                     Input::Screen::GAME_OVER, Input::Screen::CREDITS,
                                     Input::Screen::PLAY};
    for (Input::Screen screen : screens) {
        Input::beginTick(screen);
        EXPECT_TRUE(Input::held(Input::KEYS_MENU_UP | Input::KEYS_LETTER_A));
    }
    EXPECT_EQ(asked, std::vector<Input::Screen>(std::begin(screens), std::end(screens)));
    // Five ticks were begun, two of them in play. Each of those reports fire alone, with the menu
    // and letter bits removed, although held saw them during the tick.
    EXPECT_EQ(seen, std::vector<uint8_t>(2, Input::KEYS_FIRE));

    // A new source starts from no key held, whatever the last one gave.
    Input::setSource(nullptr);
    // No tick begins between the two calls: changing the source itself empties the current set.
    EXPECT_EQ(Input::current(), Input::KEYS_NONE);
}

} // namespace
