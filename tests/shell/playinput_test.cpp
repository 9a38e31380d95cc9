#include <allegro.h>
#include <gtest/gtest.h>
#include <vector>

#include "shell/playinput.h"
#include "support/tickscript.h"

namespace {

struct PlayInputTest : ::testing::Test {
    void TearDown() override {
        PlayInput::forgetFocusLoss();
        PlayInput::setSource(nullptr);
        PlayInput::setObserver(nullptr);
        TickScript::releaseAll();
        PlayInput::beginTick();
    }
};

TEST_F(PlayInputTest, KeyboardKeysMapToTheirBits) {
    struct Case {
        int scancode;
        uint8_t bit;
    };
    const Case cases[] = {
        {KEY_W, PlayInput::KEYS_UP},    {KEY_A, PlayInput::KEYS_LEFT},
        {KEY_S, PlayInput::KEYS_DOWN},  {KEY_D, PlayInput::KEYS_RIGHT},
        {KEY_K, PlayInput::KEYS_FIRE},  {KEY_ESC, PlayInput::KEYS_LEAVE},
        {KEY_P, PlayInput::KEYS_PAUSE}, {KEY_PAUSE, PlayInput::KEYS_PAUSE},
        {KEY_UP, PlayInput::KEYS_NONE}, {KEY_ENTER, PlayInput::KEYS_NONE},
    };
    for (const Case& c : cases) {
        TickScript::releaseAll();
        key[c.scancode] = 1;
        PlayInput::beginTick();
        EXPECT_EQ(PlayInput::current(), c.bit) << "scancode " << c.scancode;
    }
}

TEST_F(PlayInputTest, TheSetIsTakenOnlyAtTheStartOfATick) {
    key[KEY_K] = 1;
    PlayInput::beginTick();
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
    PlayInput::setSource([&] { return script[next++]; });
    PlayInput::setObserver([&](uint8_t keys) { seen.push_back(keys); });
    key[KEY_D] = 1; // ignored while the source supplies the keys
    for (std::size_t i = 0; i < script.size(); ++i) {
        PlayInput::beginTick();
    }
    EXPECT_EQ(seen, script);
    EXPECT_FALSE(PlayInput::held(PlayInput::KEYS_RIGHT));

    PlayInput::setSource(nullptr);
    PlayInput::beginTick();
    EXPECT_TRUE(PlayInput::held(PlayInput::KEYS_RIGHT));
}

TEST_F(PlayInputTest, ALossOfFocusIsReadOnceWithTheKeys) {
    key[KEY_D] = 1;
    PlayInput::noteFocusLost();
    PlayInput::noteFocusLost(); // twice before a read is still one loss
    EXPECT_EQ(PlayInput::readKeyboard(), PlayInput::KEYS_RIGHT | PlayInput::KEYS_FOCUS_LOST);
    EXPECT_EQ(PlayInput::readKeyboard(), PlayInput::KEYS_RIGHT);

    PlayInput::noteFocusLost();
    PlayInput::forgetFocusLoss();
    EXPECT_EQ(PlayInput::readKeyboard(), PlayInput::KEYS_RIGHT);
}

} // namespace
