/*
 * Checks how PlayInput builds the set of keys for one tick of play. PlayInput::beginTick takes it
 * from the keyboard merged with the pad, or from an installed source, and passes it to the
 * observer; held and current then read that stored set. The tests set Allegro's key array directly
 * and replace the pad through Gamepad::setReader. Since this state is shared by the whole program,
 * the fixture restores it after each test.
 */
#include <allegro.h>
#include <gtest/gtest.h>
#include <vector>

#include "shell/gamepad.h"
#include "shell/playinput.h"
#include "support/tickscript.h"

namespace {

struct PlayInputTest : ::testing::Test {
    // Source, observer and reader go first, as they refer to locals of the test that has ended.
    // Only then does beginTick take a new set, so no key of this test is still held in the next
    // one.
    void TearDown() override {
        PlayInput::forgetFocusLoss();
        PlayInput::setSource(nullptr);
        PlayInput::setObserver(nullptr);
        Gamepad::setReader(nullptr);
        TickScript::releaseAll();
        PlayInput::beginTick();
    }
};

TEST_F(PlayInputTest, KeyboardKeysMapToTheirBits) {
    struct Case {
        int scancode;
        uint8_t bit;
    };
    // Up arrow and Enter are listed to show that they give no bit at all, and P and Pause share
    // one.
    const Case cases[] = {
        {KEY_W, PlayInput::KEYS_UP},    {KEY_A, PlayInput::KEYS_LEFT},
        {KEY_S, PlayInput::KEYS_DOWN},  {KEY_D, PlayInput::KEYS_RIGHT},
        {KEY_K, PlayInput::KEYS_FIRE},  {KEY_ESC, PlayInput::KEYS_LEAVE},
        {KEY_P, PlayInput::KEYS_PAUSE}, {KEY_PAUSE, PlayInput::KEYS_PAUSE},
        {KEY_UP, PlayInput::KEYS_NONE}, {KEY_ENTER, PlayInput::KEYS_NONE},
    };
    for (const Case& c : cases) {
        // Without this the key of the row before would still be down and add its bit.
        TickScript::releaseAll();
        key[c.scancode] = 1;
        PlayInput::beginTick();
        EXPECT_EQ(PlayInput::current(), c.bit) << "scancode " << c.scancode;
    }
}

TEST_F(PlayInputTest, TheSetIsTakenOnlyAtTheStartOfATick) {
    key[KEY_K] = 1;
    PlayInput::beginTick();
    // Swapping the keys in mid-tick must not show: the answers below come from the set taken by
    // beginTick.
    key[KEY_K] = 0;
    key[KEY_A] = 1;
    EXPECT_TRUE(PlayInput::held(PlayInput::KEYS_FIRE));
    EXPECT_FALSE(PlayInput::held(PlayInput::KEYS_LEFT));
}

TEST_F(PlayInputTest, ASourceReplacesTheKeyboardAndTheObserverSeesEverySet) {
    const std::vector<uint8_t> script = {PlayInput::KEYS_FIRE,
                                         PlayInput::KEYS_FIRE | PlayInput::KEYS_UP, 0};
    std::size_t next = 0;
    std::vector<uint8_t> seen;
    // Hands out one entry per call, so three ticks use up the three entries exactly and the source
    // must not be asked more often.
    PlayInput::setSource([&] { return script[next++]; });
    PlayInput::setObserver([&](uint8_t keys) { seen.push_back(keys); });
    key[KEY_D] = 1; // ignored while the source supplies the keys
    for (std::size_t i = 0; i < script.size(); ++i) {
        PlayInput::beginTick();
    }
    EXPECT_EQ(seen, script);
    EXPECT_FALSE(PlayInput::held(PlayInput::KEYS_RIGHT));

    // The D pressed above is still down and now reaches the set through the keyboard.
    PlayInput::setSource(nullptr);
    PlayInput::beginTick();
    EXPECT_TRUE(PlayInput::held(PlayInput::KEYS_RIGHT));
}

TEST_F(PlayInputTest, ALossOfFocusIsReadOnceWithTheKeys) {
    key[KEY_D] = 1;
    PlayInput::noteFocusLost();
    PlayInput::noteFocusLost(); // twice before a read is still one loss
    // Reading uses up the noted loss, so only the first of these two reads carries it.
    EXPECT_EQ(PlayInput::readKeyboard(), PlayInput::KEYS_RIGHT | PlayInput::KEYS_FOCUS_LOST);
    EXPECT_EQ(PlayInput::readKeyboard(), PlayInput::KEYS_RIGHT);

    // A loss that is forgotten before the read never reaches the set.
    PlayInput::noteFocusLost();
    PlayInput::forgetFocusLoss();
    EXPECT_EQ(PlayInput::readKeyboard(), PlayInput::KEYS_RIGHT);
}

TEST_F(PlayInputTest, ThePadIsMergedIntoTheKeyboardsSet) {
    struct Case {
        const char* what;
        Gamepad::State pad;
        int scancode; // also held on the keyboard, or 0
        uint8_t expected;
    };
    // Merging joins the bits of both devices: pad right with key A gives left and right together,
    // neither cancelling the other, and fire from both is still the one fire bit.
    const Case cases[] = {
        {"up", {.up = true}, 0, PlayInput::KEYS_UP},
        {"left", {.left = true}, 0, PlayInput::KEYS_LEFT},
        {"down", {.down = true}, 0, PlayInput::KEYS_DOWN},
        {"right", {.right = true}, 0, PlayInput::KEYS_RIGHT},
        {"button 1", {.fire = true}, 0, PlayInput::KEYS_FIRE},
        {"start", {.start = true}, 0, PlayInput::KEYS_PAUSE},
        {"pad right, key A", {.right = true}, KEY_A, PlayInput::KEYS_LEFT | PlayInput::KEYS_RIGHT},
        {"pad and key on the same bit", {.fire = true}, KEY_K, PlayInput::KEYS_FIRE},
        {"key alone", {}, KEY_W, PlayInput::KEYS_UP},
    };
    for (const Case& c : cases) {
        TickScript::releaseAll();
        // Scancode 0 stands for no key, so the array is left alone in those rows.
        if (c.scancode) {
            key[c.scancode] = 1;
        }
        // Refers to the current row, so every pass installs a new reader before its tick.
        Gamepad::setReader([&] { return c.pad; });
        PlayInput::beginTick();
        EXPECT_EQ(PlayInput::current(), c.expected) << c.what;
    }
}

TEST_F(PlayInputTest, ThePadIsPolledOncePerTickAndNotWhileASourceReplacesTheKeyboard) {
    int polls = 0;
    Gamepad::setReader([&] {
        ++polls;
        return Gamepad::State{.fire = true};
    });
    PlayInput::beginTick();
    // Called only to show that held and current do not poll; the count must stay at the one poll
    // made by beginTick.
    PlayInput::held(PlayInput::KEYS_FIRE);
    PlayInput::current();
    EXPECT_EQ(polls, 1);
    PlayInput::setSource([] { return uint8_t{PlayInput::KEYS_NONE}; });
    PlayInput::beginTick();
    EXPECT_EQ(polls, 1);
    // The replaced reader still reports fire, so the pad must have been left out of the source's
    // set.
    EXPECT_FALSE(PlayInput::held(PlayInput::KEYS_FIRE));
}

} // namespace
