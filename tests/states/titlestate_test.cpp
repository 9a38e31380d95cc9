#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "shell/gamepad.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "states/titlestate.h"
#include "support/tempdir.h"
#include "support/tickscript.h"

namespace {

// A nested screen that returns at once and records that it was entered.
class ReturningState : public GameState {
  public:
    explicit ReturningState(std::vector<std::string>& entered, const char* stateName)
        : log(entered), name(stateName) {}
    void init() override {}
    void pause() override {}
    void run() override { log.push_back(name); }
    void update() override {}
    void clean() override {}

  private:
    std::vector<std::string>& log;
    const char* name;
};

struct Step {
    TickScript::Keys keys;
    const char* shown;    // item on screen after that tick
    Gamepad::State pad{}; // what the pad holds in that tick
};

class TitleMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        title = TitleState::getInstance();
        title->setNestedStates([this] { return new ReturningState(entered, "Credits"); },
                               [this] { return new ReturningState(entered, "Start"); });
        GameStateManager::pushState(title);
        title->init();
    }
    void TearDown() override { GameStateManager::popState(); }

    // Runs the menu over the steps, then presses Enter on Quit to end it; returns the item
    // on screen after each scripted tick. The screen keeps the last frame presented: the
    // menu presents a frame only when it differs from the one before.
    std::vector<std::string> play(const std::vector<Step>& steps) {
        std::vector<std::string> shown;
        std::string onScreen;
        TickScript script([&](int tick) -> TickScript::Keys {
            // Asked for the keys of this tick once the one before has ended.
            if (tick > 0 && tick <= static_cast<int>(steps.size())) {
                shown.push_back(onScreen);
            }
            if (tick < static_cast<int>(steps.size())) {
                return steps[tick].keys;
            }
            // Walk down to Quit and choose it: Down is allowed at most every 15 ticks.
            if (title->getSelection() == 0) {
                return {KEY_ENTER};
            }
            return {KEY_DOWN};
        });
        Seams::setPresentHook([&](BITMAP*) { onScreen = title->getSelectedItem(); });
        Seams::setJoystickReader([&] {
            const int tick = script.started() - 1;
            return tick < static_cast<int>(steps.size()) ? steps[tick].pad : Gamepad::State{};
        });
        title->run();
        Seams::setJoystickReader(nullptr);
        return shown;
    }

    TitleState* title = nullptr;
    std::vector<std::string> entered;
};

std::vector<Step> repeat(int n, TickScript::Keys keys, const char* shown) {
    return std::vector<Step>(n, Step{keys, shown});
}

std::vector<Step> repeatPad(int n, Gamepad::State pad, const char* shown) {
    return std::vector<Step>(n, Step{{}, shown, pad});
}

std::vector<Step> concat(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

void expectShown(const std::vector<Step>& steps, const std::vector<std::string>& shown) {
    ASSERT_EQ(shown.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(shown[i], steps[i].shown) << "tick " << i;
    }
}

TEST_F(TitleMenuTest, StartsOnStart) {
    auto steps = repeat(3, {}, "Start");
    expectShown(steps, play(steps));
}

TEST_F(TitleMenuTest, HoldingDownShowsCreditsAtOnceAndQuitFifteenTicksLater) {
    auto steps = concat({repeat(15, {KEY_DOWN}, "Credits"), repeat(20, {KEY_DOWN}, "Quit")});
    expectShown(steps, play(steps));
}

TEST_F(TitleMenuTest, UpOnStartStaysButRestartsTheDelay) {
    // Up on Start changes nothing but the delay: a Down right after it waits 15 ticks.
    auto steps = concat({repeat(1, {KEY_UP}, "Start"), repeat(14, {KEY_DOWN}, "Start"),
                         repeat(1, {KEY_DOWN}, "Credits")});
    expectShown(steps, play(steps));
}

TEST_F(TitleMenuTest, DownOnQuitStaysAndRestartsTheDelay) {
    auto steps = concat({repeat(1, {KEY_DOWN}, "Credits"), repeat(15, {}, "Credits"),
                         repeat(1, {KEY_DOWN}, "Quit"), repeat(15, {}, "Quit"),
                         repeat(1, {KEY_DOWN}, "Quit"), repeat(14, {KEY_UP}, "Quit"),
                         repeat(1, {KEY_UP}, "Credits")});
    expectShown(steps, play(steps));
}

TEST_F(TitleMenuTest, ReleasingTheKeyDoesNotShortenTheDelay) {
    auto steps = concat({repeat(1, {KEY_DOWN}, "Credits"), repeat(5, {}, "Credits"),
                         repeat(9, {KEY_DOWN}, "Credits"), repeat(1, {KEY_DOWN}, "Quit")});
    expectShown(steps, play(steps));
}

TEST_F(TitleMenuTest, BothKeysMoveUpOnly) {
    auto steps =
        concat({repeat(1, {KEY_DOWN}, "Credits"), repeat(15, {}, "Credits"),
                repeat(1, {KEY_DOWN}, "Quit"), repeat(15, {}, "Quit"),
                repeat(1, {KEY_UP, KEY_DOWN}, "Credits"), repeat(14, {KEY_UP, KEY_DOWN}, "Credits"),
                repeat(1, {KEY_UP, KEY_DOWN}, "Start"), repeat(15, {KEY_UP, KEY_DOWN}, "Start")});
    expectShown(steps, play(steps));
}

TEST_F(TitleMenuTest, EnterActsInEveryTickItIsHeld) {
    auto steps =
        concat({repeat(3, {KEY_ENTER}, "Start"), repeat(2, {}, "Start"),
                repeat(1, {KEY_DOWN, KEY_ENTER}, "Credits"), repeat(2, {KEY_ENTER}, "Credits")});
    play(steps);
    EXPECT_EQ(entered, (std::vector<std::string>{"Start", "Start", "Start", "Credits", "Credits",
                                                 "Credits"}));
}

TEST_F(TitleMenuTest, ThePadsStickMovesTheSelectionUnderTheSameDelay) {
    auto steps =
        concat({repeatPad(15, {.down = true}, "Credits"), repeatPad(1, {.down = true}, "Quit"),
                repeat(14, {KEY_UP}, "Quit"), repeatPad(1, {.up = true}, "Credits")});
    expectShown(steps, play(steps));
}

TEST_F(TitleMenuTest, ThePadsButtonActsOnceEachTimeItIsPressed) {
    // Held over several ticks it enters once; released and pressed again, once more. Held
    // together with the keyboard's Enter, Enter still acts in every tick.
    auto steps = concat({repeatPad(3, {.fire = true}, "Start"),
                         repeatPad(1, {}, "Start"),
                         repeatPad(2, {.fire = true}, "Start"),
                         {Step{{KEY_ENTER}, "Start", {.fire = true}}}});
    play(steps);
    EXPECT_EQ(entered, (std::vector<std::string>{"Start", "Start", "Start"}));
}

TEST_F(TitleMenuTest, AltEnterSwitchesTheDisplayWithoutChoosing) {
    auto steps = concat(
        {repeat(3, {KEY_ALT, KEY_ENTER}, "Start"), repeat(3, {KEY_ALTGR, KEY_ENTER}, "Start")});
    play(steps);
    EXPECT_TRUE(entered.empty());
}

// The menu takes its keys through Input, like every screen: a source drives it without the
// keyboard.
TEST_F(TitleMenuTest, ASourceDrivesTheMenuWithoutTheKeyboard) {
    TickScript::releaseAll();
    std::vector<Input::Screen> asked;
    Input::setSource([&](Input::Screen screen) -> Input::KeySet {
        const int tick = static_cast<int>(asked.size());
        asked.push_back(screen);
        if (tick == 0 || tick == TitleState::KEY_DELAY) {
            return Input::KEYS_MENU_DOWN;
        }
        return tick == TitleState::KEY_DELAY + 1 ? Input::KEYS_CHOOSE : Input::KEYS_NONE;
    });
    Seams::setWaitHook([] { GameTimer::game_ticker = 1; });
    title->run();
    Seams::setWaitHook(nullptr);
    GameTimer::game_ticker = 0;
    Input::setSource(nullptr);

    EXPECT_FALSE(title->isRunning());
    EXPECT_STREQ(title->getSelectedItem(), "Quit");
    EXPECT_EQ(asked, std::vector<Input::Screen>(TitleState::KEY_DELAY + 2, Input::Screen::TITLE));
    EXPECT_TRUE(entered.empty());
}

TEST_F(TitleMenuTest, EnterOnQuitEndsTheMenu) {
    play({});
    EXPECT_FALSE(title->isRunning());
    EXPECT_EQ(title->getSelection(), 0);
    EXPECT_TRUE(entered.empty());
}

// The song begins once the first frame is on screen, plays on under the credits, stops when
// a game starts and begins again when the game returns.
TEST_F(TitleMenuTest, TheSongFollowsTheFirstFrameAndBeginsAgainAfterAGame) {
    ASSERT_NE(title->getSong(), nullptr);
    struct Heard {
        const char* when;
        int started;
        int stopped;
    };
    std::vector<Heard> heard;
    const auto note = [&heard](const char* when) {
        heard.push_back({when, Audio::record().midiStarted, Audio::record().midiStopped});
    };
    title->setNestedStates(
        [&] {
            note("credits");
            return new ReturningState(entered, "Credits");
        },
        [&] {
            note("game");
            return new ReturningState(entered, "Start");
        });
    // Credits in tick 2, Start in tick 17 (the delay after Down has passed), then Quit.
    TickScript script([&](int tick) -> TickScript::Keys {
        switch (tick) {
        case 1:
            return {KEY_DOWN};
        case 2:
            return {KEY_ENTER};
        case 16:
            return {KEY_UP};
        case 17:
            return {KEY_ENTER};
        }
        if (tick < 17) {
            return {};
        }
        return title->getSelection() == 0 ? TickScript::Keys{KEY_ENTER}
                                          : TickScript::Keys{KEY_DOWN};
    });
    Seams::setPresentHook([&](BITMAP*) {
        if (heard.empty()) {
            note("first frame");
        }
    });
    Audio::resetRecord();
    title->run();
    note("quit");

    ASSERT_EQ(heard.size(), 4u);
    const Heard expected[] = {
        {"first frame", 0, 0}, {"credits", 1, 0}, {"game", 1, 1}, {"quit", 2, 1}};
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_STREQ(heard[i].when, expected[i].when);
        EXPECT_EQ(heard[i].started, expected[i].started) << heard[i].when;
        EXPECT_EQ(heard[i].stopped, expected[i].stopped) << heard[i].when;
    }
    EXPECT_EQ(Audio::record().lastMidi, title->getSong());
}

// The screen keeps the last frame: the menu presents one only when its item changes, and
// after a nested screen, which has drawn over it.
TEST_F(TitleMenuTest, PresentsOnlyWhenTheFrameChanges) {
    const std::vector<Step> steps = concat(
        {repeat(10, {}, "Start"), repeat(1, {KEY_DOWN}, "Credits"), repeat(10, {}, "Credits"),
         repeat(1, {KEY_ENTER}, "Credits"), repeat(5, {}, "Credits")});
    std::vector<int> presentedAt;
    TickScript script([&](int tick) -> TickScript::Keys {
        if (tick < static_cast<int>(steps.size())) {
            return steps[tick].keys;
        }
        return title->getSelection() == 0 ? TickScript::Keys{KEY_ENTER}
                                          : TickScript::Keys{KEY_DOWN};
    });
    Seams::setPresentHook([&](BITMAP*) { presentedAt.push_back(script.started() - 1); });
    title->run();
    presentedAt.resize(3);
    EXPECT_EQ(presentedAt, (std::vector<int>{0, 10, 21}));
    EXPECT_EQ(entered, std::vector<std::string>{"Credits"});
}

TEST_F(TitleMenuTest, DrawsTheSelectedItemCentredWhiteOnBlack) {
    BITMAP* frame = create_bitmap(640, 480);
    TickScript script([&](int tick) -> TickScript::Keys {
        if (tick == 0) {
            return {};
        }
        return title->getSelection() == 0 ? TickScript::Keys{KEY_ENTER}
                                          : TickScript::Keys{KEY_DOWN};
    });
    bool captured = false;
    Seams::setPresentHook([&](BITMAP* b) {
        if (!captured) {
            blit(b, frame, 0, 0, 0, 0, 640, 480);
            captured = true;
        }
    });
    title->run();
    // The text is drawn with an opaque black box, so whatever the title image holds, the
    // box around (320, 240) must match "Start" drawn alone, centred there.
    BITMAP* expected = create_bitmap(640, 480);
    clear_bitmap(expected);
    textprintf_centre_ex(expected, font, 320, 240, makecol(255, 255, 255), makecol(0, 0, 0), "%s",
                         "Start");
    const int w = text_length(font, "Start");
    const int h = text_height(font);
    int whites = 0;
    for (int y = 240; y < 240 + h; ++y) {
        for (int x = 320 - w / 2; x < 320 - w / 2 + w; ++x) {
            ASSERT_EQ(getpixel(frame, x, y), getpixel(expected, x, y)) << x << "," << y;
            whites += getpixel(frame, x, y) == makecol(255, 255, 255);
        }
    }
    EXPECT_GT(whites, 20);
    destroy_bitmap(expected);
    destroy_bitmap(frame);
}

} // namespace

namespace {

// Without "graphics/title.bmp" the menu still runs over black and still shows its item.
TEST(TitleState, WorksWithoutItsTitleImage) {
    TempDir empty;
    ScopedWorkingDir cwd(empty.path);

    TitleState title;
    title.init();
    int whites = -1;
    int keyLine = 0;
    int others = 0;
    TickScript script([&](int tick) -> TickScript::Keys {
        return tick < 2 ? TickScript::Keys{} : TickScript::Keys{KEY_DOWN, KEY_ENTER};
    });
    std::vector<std::string> entered;
    title.setNestedStates([&] { return new ReturningState(entered, "Credits"); },
                          [&] { return new ReturningState(entered, "Start"); });
    Seams::setPresentHook([&](BITMAP* frame) {
        if (whites < 0) {
            whites = countPixels(frame, 300, 240, 339, 247, makecol(255, 255, 255));
            keyLine = countPixels(frame, 0, TitleState::KEY_LINE_Y, 639, TitleState::KEY_LINE_Y + 7,
                                  makecol(TitleState::KEY_LINE_RED, TitleState::KEY_LINE_GREEN,
                                          TitleState::KEY_LINE_BLUE));
            others = 640 * 480 - countPixels(frame, 0, 0, 639, 479, 0) - whites - keyLine;
        }
    });
    // Down and Enter from the third tick: Credits is entered (it returns at once) until the
    // selection reaches Quit.
    title.run();

    EXPECT_GT(whites, 20);
    EXPECT_GT(keyLine, 100);
    EXPECT_EQ(others, 0); // nothing but the white item and the key line on black
}

// A title song that does not load is named in one message; the menu runs in silence.
TEST(TitleState, WithoutItsSongTheMenuRunsInSilence) {
    TempDir empty;
    ScopedWorkingDir cwd(empty.path);
    Seams::clearMessages();
    Audio::resetRecord();
    {
        TitleState title;
        title.init();
        std::vector<std::string> entered;
        title.setNestedStates([&] { return new ReturningState(entered, "Credits"); },
                              [&] { return new ReturningState(entered, "Start"); });
        TickScript script([&](int tick) -> TickScript::Keys {
            if (tick < 2) {
                return {KEY_ENTER}; // two games
            }
            return title.getSelection() == 0 ? TickScript::Keys{KEY_ENTER}
                                             : TickScript::Keys{KEY_DOWN};
        });
        title.run();
        EXPECT_EQ(entered, (std::vector<std::string>{"Start", "Start"}));
        EXPECT_EQ(title.getSong(), nullptr);
    }
    EXPECT_EQ(Seams::messagesShown(),
              std::vector<std::string>{"Error reading MIDI file 'music/title.mid'\n"});
    EXPECT_EQ(Audio::record().midiStarted, 0);
    Seams::clearMessages();
}

} // namespace

// Attract mode: after ATTRACT_IDLE_TICKS without a key the title runs it; the key that ends
// it brings the title back on the same item without acting, and a key before the time
// starts the count afresh.
TEST_F(TitleMenuTest, AttractModeFollowsIdleTicksAndItsKeyDoesNotActOnTheMenu) {
    const int idle = TitleState::ATTRACT_IDLE_TICKS;
    std::vector<int> attractAt;
    int songsBefore = 0;
    int lastTick = 0;
    title->setHallOfFame([] { return std::string("Best: 500 by anna"); },
                         [&] {
                             attractAt.push_back(lastTick);
                             songsBefore = Audio::record().midiStarted;
                             return true;
                         });
    // Tick 1: Down to Credits. Tick 500: a stray key (Left) restarts the count. Attract mode
    // is due once `idle` ticks have passed without a key; Enter is then held for five ticks
    // (the key that ended attract mode) and released; then Down, Down and Enter on Quit.
    int returnedAt = -1;
    TickScript script([&](int tick) -> TickScript::Keys {
        lastTick = tick;
        if (tick == 1) {
            return {KEY_DOWN};
        }
        if (tick == 500) {
            return {KEY_LEFT};
        }
        if (!attractAt.empty() && returnedAt < 0) {
            returnedAt = tick;
        }
        if (returnedAt >= 0 && tick < returnedAt + 5) {
            return {KEY_ENTER};
        }
        if (returnedAt >= 0 && tick > returnedAt + 10) {
            return title->getSelection() == 0 ? TickScript::Keys{KEY_ENTER}
                                              : TickScript::Keys{KEY_DOWN};
        }
        return {};
    });
    Audio::resetRecord();
    title->run();
    ASSERT_EQ(attractAt, std::vector<int>{500 + idle});
    // Enter held on the way back acted on nothing: Credits was never entered.
    EXPECT_TRUE(entered.empty());
    EXPECT_FALSE(title->isRunning());
    // Back from attract mode's game, the title's song begins again.
    EXPECT_GT(Audio::record().midiStarted, songsBefore);
}

TEST_F(TitleMenuTest, TheBestGameShowsUnderTheKeysOfPlayAndTheItemStaysPut) {
    BITMAP* frame = create_bitmap(640, 480);
    std::string best;
    title->setHallOfFame([&best] { return best; }, [] { return false; });
    const int white = makecol(255, 255, 255);
    std::vector<int> bestPixels;
    std::vector<int> itemPixels;
    TickScript script([&](int tick) -> TickScript::Keys {
        if (tick == 1) {
            best = "Best: 12340 by anna";
            return {KEY_DOWN};
        }
        return tick < 3 ? TickScript::Keys{} : TickScript::Keys{KEY_DOWN, KEY_ENTER};
    });
    Seams::setPresentHook([&](BITMAP* presented) {
        blit(presented, frame, 0, 0, 0, 0, 640, 480);
        bestPixels.push_back(countPixels(frame, 0, TitleState::BEST_LINE_Y, 639,
                                         TitleState::BEST_LINE_Y + 7, white));
        itemPixels.push_back(countPixels(frame, 0, 240, 639, 247, white));
    });
    title->run();
    destroy_bitmap(frame);
    ASSERT_GE(bestPixels.size(), 2u);
    // The title image has a few white pixels of its own there.
    EXPECT_GT(bestPixels[1], bestPixels[0] + 50);
    // The item's row holds the item alone, as without the line.
    EXPECT_GT(itemPixels[0], 0);
    EXPECT_GT(itemPixels[1], 0);
}
